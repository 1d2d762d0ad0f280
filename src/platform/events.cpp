#include "platform/events.hpp"

#include "platform/host/host.hpp"

namespace platform::events {

void Publish(const Event& event) {
  detail::quietPolls = 0;  // a guest that reports something is not only polling
  CurrentHost().Publish(event);
}

}  // namespace platform::events
