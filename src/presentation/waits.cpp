#include "presentation/waits.hpp"

#include "keyboard/keyboard_guard.hpp"
#include "platform/bios_data.hpp"
#include "platform/console.hpp"
#include "platform/events.hpp"
#include "platform/machine.hpp"
#include "presentation/presentation_state.hpp"
#include "presentation/snowfall.hpp"

namespace presentation {

namespace {

namespace events = platform::events;

// Ticks since start. The count goes back to 0 at midnight; counting on through the wrap
// keeps the elapsed ticks stepping by one, so a wait that spans midnight still times out
// (a plain difference would jump by a day's ticks and never equal the limit).
std::int32_t ElapsedTicks(std::uint32_t start) {
  const std::uint32_t now = platform::bios_data::ReadTickCount();
  const std::uint32_t elapsed =
      now >= start ? now - start : now + platform::bios_data::kTicksPerDay - start;
  return static_cast<std::int32_t>(elapsed);
}

}  // namespace

std::uint8_t WaitMenuKey() {
  keyboard::FlushKeyboard();
  const std::uint32_t start = platform::bios_data::ReadTickCount();
  events::Publish(events::KeyWaitBegins{events::Wait::MenuKey});
  for (;;) {
    if (SnowActive != 0) SnowFrame();
    if (ElapsedTicks(start) == kMenuTimeoutTicks) {
      events::Publish(events::KeyWaitEnds{events::Wait::MenuKey, false, 0});
      return 0;
    }
    if (keyboard::KeyAvailable() != 0) {
      std::uint8_t key = platform::console::ReadKey();
      if (key == 0) key = platform::console::ReadKey();
      events::Publish(events::KeyTaken{key});
      events::Publish(events::KeyWaitEnds{events::Wait::MenuKey, true, key});
      return key;
    }
    // Without snow nothing moves until a tick or a key.
    if (SnowActive == 0) platform::WaitForInterrupt();
  }
}

void WaitTicksOrKey(std::uint8_t n) {
  const std::uint32_t start = platform::bios_data::ReadTickCount();
  const std::int32_t limit = static_cast<std::int32_t>(n) * kTicksPerUnit;
  events::Publish(events::KeyWaitBegins{events::Wait::TicksOrKey, n});
  for (;;) {
    if (ElapsedTicks(start) == limit) {
      events::Publish(events::KeyWaitEnds{events::Wait::TicksOrKey, false, 0});
      return;
    }
    if (keyboard::KeyAvailable() != 0) {
      keyboard::FlushKeyboard();
      events::Publish(events::KeyWaitEnds{events::Wait::TicksOrKey, true, 0});
      return;
    }
    platform::WaitForInterrupt();  // only a tick or a key can end the wait
  }
}

}  // namespace presentation
