#include "platform/trace.hpp"

#include "platform/host/host.hpp"

namespace platform::trace {

void Emit(std::string_view event, std::initializer_list<Field> fields) {
  detail::quietPolls = 0;  // a guest that reports something is not only polling
  CurrentHost().Trace(event, fields);
}

}  // namespace platform::trace
