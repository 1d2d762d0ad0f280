#include "presentation/waits.hpp"

#include "keyboard/keyboard_guard.hpp"
#include "platform/bios_data.hpp"
#include "platform/bios_keyboard.hpp"
#include "platform/machine.hpp"
#include "platform/trace.hpp"
#include "presentation/main_menu.hpp"
#include "presentation/snowfall.hpp"

namespace presentation {

namespace {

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
  platform::trace::Emit("key-wait-begin", {{"wait", "menu"}});
  for (;;) {
    if (SnowActive != 0) SnowFrame();
    if (ElapsedTicks(start) == kMenuTimeoutTicks) {
      platform::trace::Emit("key-wait-end", {{"wait", "menu"}, {"key", 0}});
      return 0;
    }
    if (keyboard::KeyAvailable() != 0) {
      std::uint8_t key = platform::console::ReadKey();
      if (key == 0) key = platform::console::ReadKey();
      platform::trace::Emit("key-read", {{"code", static_cast<int>(key)}});
      platform::trace::Emit("key-wait-end", {{"wait", "menu"}, {"key", static_cast<int>(key)}});
      return key;
    }
    // Without snow nothing moves until a tick or a key.
    if (SnowActive == 0) platform::WaitForInterrupt();
  }
}

void WaitTicksOrKey(std::uint8_t n) {
  const std::uint32_t start = platform::bios_data::ReadTickCount();
  const std::int32_t limit = static_cast<std::int32_t>(n) * kTicksPerUnit;
  platform::trace::Emit("key-wait-begin", {{"wait", "ticks"}, {"units", static_cast<int>(n)}});
  for (;;) {
    if (ElapsedTicks(start) == limit) {
      platform::trace::Emit("key-wait-end", {{"wait", "ticks"}, {"key", 0}});
      return;
    }
    if (keyboard::KeyAvailable() != 0) {
      keyboard::FlushKeyboard();
      platform::trace::Emit("key-wait-end", {{"wait", "ticks"}, {"key", 1}});
      return;
    }
    platform::WaitForInterrupt();  // only a tick or a key can end the wait
  }
}

}  // namespace presentation
