#include "pc/publish.hpp"

#include "pc/host.hpp"

namespace pc {

void Publish(const events::Event& event) {
  detail::quietPolls = 0;  // a guest that reports something is not only polling
  CurrentHost().Publish(event);
}

}  // namespace pc
