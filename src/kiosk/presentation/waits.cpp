#include "kiosk/presentation/waits.hpp"

#include "events/events.hpp"
#include "kiosk/keyboard/keyboard_guard.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "pc/bios/bios_data.hpp"
#include "pc/dos/console.hpp"
#include "pc/poll_point.hpp"
#include "pc/publish.hpp"

namespace presentation {

namespace {

namespace events = events;

// What the waits' events tell a host of their length is what they wait.
static_assert(events::KeyWaitBegins{events::Wait::MenuKey}.Ticks() == kMenuTimeoutTicks);
static_assert(events::KeyWaitBegins{events::Wait::TicksOrKey, 3}.Ticks() == 3 * kTicksPerUnit);

// Ticks since start, counted on through midnight, so a wait that spans it still times out.
std::int32_t ElapsedTicks(std::uint32_t start) {
  return static_cast<std::int32_t>(
      pc::bios_data::TicksBetween(start, pc::bios_data::ReadTickCount()));
}

}  // namespace

std::uint8_t WaitMenuKey() {
  keyboard::FlushKeyboard();
  const std::uint32_t start = pc::bios_data::ReadTickCount();
  pc::Publish(events::KeyWaitBegins{events::Wait::MenuKey});
  for (;;) {
    if (SnowActive != 0) SnowFrame();
    if (ElapsedTicks(start) == kMenuTimeoutTicks) {
      pc::Publish(events::KeyWaitEnds{events::Wait::MenuKey, false, 0});
      return 0;
    }
    if (keyboard::KeyAvailable() != 0) {
      std::uint8_t key = pc::console::ReadKey();
      if (key == 0) key = pc::console::ReadKey();
      pc::Publish(events::KeyTaken{key});
      pc::Publish(events::KeyWaitEnds{events::Wait::MenuKey, true, key});
      return key;
    }
    // Without snow nothing moves until a tick or a key.
    if (SnowActive == 0) pc::WaitForInterrupt();
  }
}

void WaitTicksOrKey(std::uint8_t n) {
  const std::uint32_t start = pc::bios_data::ReadTickCount();
  const std::int32_t limit = static_cast<std::int32_t>(n) * kTicksPerUnit;
  pc::Publish(events::KeyWaitBegins{events::Wait::TicksOrKey, n});
  for (;;) {
    if (ElapsedTicks(start) == limit) {
      pc::Publish(events::KeyWaitEnds{events::Wait::TicksOrKey, false, 0});
      return;
    }
    if (keyboard::KeyAvailable() != 0) {
      keyboard::FlushKeyboard();
      pc::Publish(events::KeyWaitEnds{events::Wait::TicksOrKey, true, 0});
      return;
    }
    pc::WaitForInterrupt();  // only a tick or a key can end the wait
  }
}

}  // namespace presentation
