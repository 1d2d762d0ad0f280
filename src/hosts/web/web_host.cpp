#include "hosts/web/web_host.hpp"

#include <emscripten.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "hosts/common/event_log.hpp"
#include "hosts/common/pc_keys.hpp"
#include "hosts/web/web_screen.hpp"
#include "pc/host_view.hpp"

// What the page (kiosk_page.js) gives and takes.
// clang-format off
EM_JS(void, kiosk_page_key_codes, (const char* codes), {
  Module.kiosk.setKeyCodes(UTF8ToString(codes));
});
EM_JS(int, kiosk_page_next_key, (), {
  return Module.kiosk.nextKey();
});
EM_JS(int, kiosk_page_next_tap, (), {
  return Module.kiosk.nextTap();
});
EM_JS(int, kiosk_page_next_view_key, (), {
  return Module.kiosk.nextViewKey();
});
EM_JS(void, kiosk_page_magnified, (int on), {
  Module.kiosk.setMagnified(on !== 0);
});
EM_JS(int, kiosk_page_start_seconds, (), {
  return Module.kiosk.startSeconds();
});
EM_JS(void, kiosk_page_directory, (char* out, int size), {
  stringToUTF8(Module.kiosk.directory, out, size);
});
EM_JS(void, kiosk_page_tone, (int hz), {
  Module.kiosk.tone(hz);
});
EM_JS(void, kiosk_page_event, (const char* name, const char* line), {
  Module.kiosk.event(UTF8ToString(name), UTF8ToString(line));
});
EM_JS(void, kiosk_page_presented, (int picture), {
  Module.kiosk.presented(picture !== 0);
});
EM_JS(void, kiosk_page_power_off, (int status), {
  Module.kiosk.powerOff(status);
});
// clang-format on

namespace hosts {

namespace {

constexpr pc::Nanoseconds kMillisecond = 1'000'000;
// How much emulated time passes between two looks at the host.
constexpr pc::Nanoseconds kHostSlice = kMillisecond;
// Shorter sleeps cost more in the browser's timers than they give back: the guest runs on
// until it is this far ahead. While the screen stands still it runs on up to a frame ahead,
// which wakes the page a quarter as often.
constexpr pc::Nanoseconds kMinSleep = 4 * kMillisecond;
// Busy work gives the page a turn at least this often, so it stays responsive.
constexpr pc::Nanoseconds kMaxBusy = 50 * kMillisecond;
// Frames at most this often, as a monitor refreshes.
constexpr pc::Nanoseconds kFramePeriod = 1'000'000'000 / 60;

pc::Nanoseconds WallNow() {
  return static_cast<pc::Nanoseconds>(emscripten_get_now() * 1e6);
}

// The packed key the page queued: index into PcKeys(), action, modifiers.
void QueueKey(int packed) {
  const auto keys = PcKeys();
  const std::size_t index = static_cast<std::size_t>(packed & 0xFF);
  if (index >= keys.size()) return;
  const int actionBits = packed >> 8 & 3;
  const KeyAction action = actionBits == 2   ? KeyAction::Release
                           : actionBits == 1 ? KeyAction::Repeat
                                             : KeyAction::Press;
  const KeyModifiers held{(packed & 0x400) != 0, (packed & 0x800) != 0, (packed & 0x1000) != 0};
  const ScanBytes bytes = ScanBytesForPcKey(keys[index], action, held);
  for (std::uint8_t i = 0; i < bytes.count; ++i) pc::QueueScanByte(bytes.bytes[i]);
}

}  // namespace

WebHost::WebHost() {
  std::string codes;
  for (const PcKey& key : PcKeys()) {
    if (!codes.empty()) codes += ',';
    codes += key.code;
  }
  kiosk_page_key_codes(codes.c_str());
  char directory[256] = {};
  kiosk_page_directory(directory, sizeof directory);
  pc::dos::SetCurrentDirectory(directory[0] != '\0' ? directory : "/demo");
}

pc::TimeOfDay WebHost::StartTime() {
  // Hundredths of seconds since midnight.
  const int at = kiosk_page_start_seconds();
  return pc::TimeOfDay{
      static_cast<std::uint8_t>(at / 360000), static_cast<std::uint8_t>(at / 6000 % 60),
      static_cast<std::uint8_t>(at / 100 % 60), static_cast<std::uint8_t>(at % 100)};
}

pc::Nanoseconds WebHost::Advance(pc::Nanoseconds now) {
  const pc::Nanoseconds wall = WallNow();
  if (firstFrame_) {
    lastYield_ = wall;
    Present(now, true);
  } else if (now >= nextFrame_) {
    Present(now, false);
  }
  if (boot_.At(now)) nextFrame_ = now;
  // The boot runs unpaced, yielding to the page as any busy stretch does.
  const pc::Nanoseconds ahead = boot_.Running() ? 0 : PaceStep(pace_, now, wall);
  if (ahead >= (still_ ? kFramePeriod : kMinSleep)) {
    Sleep(ahead);
  } else if (wall - lastYield_ >= kMaxBusy) {
    Sleep(0);
  }
  return now + kHostSlice;
}

// The page's keys come in while Advance sleeps, and a guest that only polls has nothing else
// to wait for: its clock may jump to the next tick unless a key has just come in. Advance is
// still called at every sync point on the way, so pacing and frames go on as before.
pc::Nanoseconds WebHost::NextEventAt(pc::Nanoseconds now) {
  return pc::keyboard_controller::Pending() > 0 ? now : std::numeric_limits<pc::Nanoseconds>::max();
}

void WebHost::Present(pc::Nanoseconds now, bool force) {
  still_ = !web::PresentScreen(force);
  if (!still_) {
    const pc::video_bios::Screen screen = pc::video_bios::CurrentScreen();
    kiosk_page_presented(screen.graphics && !screen.blanked ? 1 : 0);
  }
  firstFrame_ = false;
  nextFrame_ += kFramePeriod;
  if (nextFrame_ <= now) nextFrame_ = now + kFramePeriod;
}

void WebHost::Sleep(pc::Nanoseconds duration) {
  emscripten_sleep(static_cast<unsigned>(duration / kMillisecond));
  lastYield_ = WallNow();
  TakeKeys();
}

void WebHost::TakeKeys() {
  for (int packed = kiosk_page_next_key(); packed >= 0; packed = kiosk_page_next_key()) {
    QueueKey(packed);
  }
  // The magnifier's keys (0 the toggle, then left, right, up, down), taken by the page.
  for (int key = kiosk_page_next_view_key(); key >= 0; key = kiosk_page_next_view_key()) {
    if (key <= static_cast<int>(Magnifier::Key::Down))
      magnifier_.Press(static_cast<Magnifier::Key>(key));
    web::SetMagnifier(magnifier_.Centre());
    kiosk_page_magnified(magnifier_.On() ? 1 : 0);
  }
  // Taps and clicks at canvas pixels (x + 65536 y) type the key the screen pixel under them
  // gives.
  for (int packed = kiosk_page_next_tap(); packed >= 0; packed = kiosk_page_next_tap()) {
    const std::optional<ScreenPoint> at = web::ScreenPointAt(packed & 0xFFFF, packed >> 16);
    if (at) tapKeys_.Type(at->x, at->y);
  }
}

void WebHost::Tone(unsigned hz) {
  if (boot_.Sounded()) nextFrame_ = pc::Now();
  kiosk_page_tone(static_cast<int>(hz));
}

void WebHost::Silence() {
  kiosk_page_tone(0);
}

void WebHost::Publish(const events::Event& event) {
  tapKeys_.Observe(event);
  magnifier_.Observe(event);
  if (magnifier_.On()) web::SetMagnifier(magnifier_.Centre());
  // What the boot ends with is presented at the next look at the host.
  if (boot_.Observe(event, pc::video_bios::CurrentScreen().blanked)) nextFrame_ = pc::Now();
  // The visitor sees the screen a wait begins on at once, and a listener reads it as shown.
  if (std::holds_alternative<events::KeyWaitBegins>(event)) Present(pc::Now(), false);
  // The page gets the guest's events as the log writes them.
  const std::optional<std::string> line = event_log::FormatLine(pc::Now() / kMillisecond, event);
  if (!line) return;
  kiosk_page_event(std::string(event_log::KindName(event)).c_str(), line->c_str());
}

void WebHost::PowerOff(int status) {
  Present(pc::Now(), false);
  kiosk_page_power_off(status);
}

}  // namespace hosts
