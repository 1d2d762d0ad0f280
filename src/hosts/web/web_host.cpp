#include "hosts/web/web_host.hpp"

#include <emscripten.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "hosts/common/event_log.hpp"
#include "hosts/common/pc_keys.hpp"
#include "hosts/common/visitor_aids.hpp"
#include "hosts/web/web_screen.hpp"
#include "hosts/web/web_voice.hpp"
#include "pc/host_view.hpp"

// What the page (kiosk_page.js, kiosk_pictures.js) gives and takes.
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
EM_JS(int, kiosk_page_guide_on, (), {
  return Module.kiosk.guideOn() ? 1 : 0;
});
EM_JS(int, kiosk_page_start_seconds, (), {
  return Module.kiosk.startSeconds();
});
// Resolves when a key or tap comes, after milliseconds (negative: no limit) or, with refresh,
// at the display's next refresh; while the page is hidden, only once it is shown again. Gives
// the milliseconds the page was hidden meanwhile.
EM_ASYNC_JS(double, kiosk_page_wait, (double milliseconds, int refresh), {
  return await Module.kiosk.wait(milliseconds, refresh !== 0);
});
// Makes the file name be in the picture folder if the site has it; gives the folder.
EM_ASYNC_JS(void, kiosk_page_open, (const char* name, char* directory, int size), {
  stringToUTF8(await Module.kioskPictures.open(UTF8ToString(name)), directory, size);
});
EM_JS(void, kiosk_page_missing, (const char* name), {
  Module.kioskPictures.missing(UTF8ToString(name));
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
// Shorter waits cost more in the browser's callbacks than they give back: the guest runs on
// until it is this far ahead, then waits for the display's next refresh.
constexpr pc::Nanoseconds kMinSleep = 4 * kMillisecond;
// The boot gives the page a turn at least this often, so that it stays responsive.
constexpr pc::Nanoseconds kMaxBusy = 50 * kMillisecond;
// What the page's tap queue holds besides canvas pixels (kiosk_page.js).
constexpr int kNoTap = -1;
constexpr int kTouchDown = -2;
constexpr int kTouchCancelled = -3;
constexpr int kLifted = 0x40000000;
// A display's refresh at 60 Hz.
constexpr pc::Nanoseconds kFramePeriod = 1'000'000'000 / 60;
// The timer's period (a day's ticks in a day), rounded down: a sleep over ticks reckoned by
// it ends at or before the tick it aims at.
constexpr pc::Nanoseconds kTickPeriodFloor =
    86'400 * pc::Nanoseconds{1'000'000'000} / pc::bios_data::kTicksPerDay;

pc::Nanoseconds WallNow() {
  return static_cast<pc::Nanoseconds>(emscripten_get_now() * 1e6);
}

}  // namespace

WebHost::WebHost(std::optional<GuideTexts> guideTexts) {
  std::string codes;
  for (const PcKey& key : PcKeys()) {
    if (!codes.empty()) codes += ',';
    codes += key.code;
  }
  kiosk_page_key_codes(codes.c_str());
  // The page says which folder at the first file the guest opens (Opening).
  pc::dos::SetCurrentDirectory("/demo");
  if (!guideTexts) return;
  voice_ = std::make_unique<web::WebVoice>();
  guide_ = std::make_unique<AudioGuide>(std::move(*guideTexts), *voice_);
  if (kiosk_page_guide_on() != 0) guide_->StartOn();
  guide_->onSwitch = [](const events::GuideSwitched& e) {
    const std::optional<std::string> line = event_log::FormatLine(pc::Now() / kMillisecond, e);
    if (line)
      kiosk_page_event(std::string(event_log::KindName(events::Event{e})).c_str(), line->c_str());
  };
  guideInput_ = std::make_unique<GuideInput>(*guide_, *GuideKeys({}));
}

WebHost::~WebHost() = default;

// The packed key the page queued: index into PcKeys(), action, modifiers. With the guide, its
// keys go to it first.
void WebHost::QueueKey(int packed) {
  const auto keys = PcKeys();
  const std::size_t index = static_cast<std::size_t>(packed & 0xFF);
  if (index >= keys.size()) return;
  const int actionBits = packed >> 8 & 3;
  const KeyAction action = actionBits == 2   ? KeyAction::Release
                           : actionBits == 1 ? KeyAction::Repeat
                                             : KeyAction::Press;
  const KeyModifiers held{(packed & 0x400) != 0, (packed & 0x800) != 0, (packed & 0x1000) != 0};
  if (guideInput_ && guideInput_->TakeKey(keys[index], action, held, WallNow())) return;
  const ScanBytes bytes = ScanBytesForPcKey(keys[index], action, held);
  for (std::uint8_t i = 0; i < bytes.count; ++i) pc::QueueScanByte(bytes.bytes[i]);
}

pc::TimeOfDay WebHost::StartTime() {
  // Hundredths of seconds since midnight.
  const int at = kiosk_page_start_seconds();
  return pc::TimeOfDay{
      static_cast<std::uint8_t>(at / 360000), static_cast<std::uint8_t>(at / 6000 % 60),
      static_cast<std::uint8_t>(at / 100 % 60), static_cast<std::uint8_t>(at % 100)};
}

pc::Nanoseconds WebHost::Advance(pc::Nanoseconds now) {
  if (firstFrame_) {
    lastYield_ = WallNow();
    Present(true);
  }
  if (boot_.At(now)) presentDue_ = true;
  if (boot_.Running()) {
    if (WallNow() - lastYield_ >= kMaxBusy) WaitForPage(0, false);
    return now + kHostSlice;
  }
  if (inputHeld_) {
    // Behind the wall clock by design, the guest takes the ticks it slept through at once,
    // unpaced, with no lag given up; at the moment of waking the input is its.
    if (now < inputAt_) return now + kHostSlice;
    inputHeld_ = false;
    TakeKeys();
  }
  if (presentDue_) Present(false);
  // One reading of the wall clock a pass (the page's clock is not free to read, and the
  // host is asked at every emulated millisecond).
  pc::Nanoseconds wall = WallNow();
  for (;;) {
    const pc::Nanoseconds ahead = PaceStep(pace_, now, wall);
    if (ahead < kMinSleep) break;
    if (still_ && ahead > kFramePeriod) {
      // Nothing moved in the last frame: one timer to the refresh before the guest's time.
      WaitForPage(static_cast<double>(ahead - kFramePeriod) / 1e6, false);
    } else {
      WaitForPage(-1, true);
      Present(false);
    }
    wall = WallNow();
  }
  // A guest that keeps busy (behind the wall clock) for a whole refresh is shown all the
  // same, and gives the page a turn to draw it without waiting for the refresh.
  if (wall - lastYield_ >= kFramePeriod) {
    Present(false);
    WaitForPage(0, false);
  }
  return now + kHostSlice;
}

// While the guide reads, the guest's waits stand still (tick_hold.hpp).
void WebHost::AtPollPoint(pc::Nanoseconds /*now*/) {
  if (guide_) tickHold_.AtPollPoint(guide_->HoldsTime());
}

// The page's keys come in while the host waits, and a guest that only polls has nothing else
// to wait for: its clock may jump to the next tick unless a key has just come in. Advance is
// still called at every sync point on the way, so pacing and frames go on as before.
pc::Nanoseconds WebHost::NextEventAt(pc::Nanoseconds now) {
  return pc::keyboard_controller::Pending() > 0 ? now : std::numeric_limits<pc::Nanoseconds>::max();
}

pc::Nanoseconds WebHost::SleepUntil(pc::Nanoseconds nextTick) const {
  // The guide's reading holds the guest's ticks, and a held press switches it when due.
  if (!keyWait_ || (guide_ && guide_->On()) || (guideInput_ && guideInput_->Pressing())) {
    return nextTick;
  }
  const std::int64_t elapsed = pc::bios_data::TicksBetween(
      keyWait_->startTicks, pc::bios_data::ReadDword(pc::bios_data::kTickCount));
  // The tick that ends the wait is this many from now (the next one is 1); the host wakes
  // for the one before it, and from there on goes a tick at a time.
  const std::int64_t toEnd = keyWait_->limit - elapsed;
  if (toEnd <= 2) return nextTick;
  return nextTick + (toEnd - 2) * kTickPeriodFloor;
}

pc::Nanoseconds WebHost::Halt(pc::Nanoseconds now, pc::Nanoseconds nextTick) {
  if (boot_.Running() || !pace_.started || nextTick <= now) return now;
  // What the guest drew before it stopped is shown now, not a refresh later.
  Present(false);
  for (;;) {
    if (inputHeld_) {
      // The ticks slept through before the moment of waking come first, one by one.
      if (inputAt_ >= nextTick) return nextTick;
      inputHeld_ = false;
      TakeKeys();
      if (pc::keyboard_controller::Pending() > 0) {
        return inputAt_ < now ? now : inputAt_ > nextTick ? nextTick : inputAt_;
      }
      Present(false);  // the page resized, or the magnifier moved
      continue;
    }
    const pc::Nanoseconds emulatedWall = WallNow() - pace_.offset;
    if (emulatedWall >= nextTick) return nextTick;
    const pc::Nanoseconds until = SleepUntil(nextTick);
    if (until > nextTick) {
      // Whole milliseconds, rounded down: the wake comes at or before the tick aimed at.
      const double hidden =
          kiosk_page_wait(static_cast<double>((until - emulatedWall) / kMillisecond), 0);
      if (hidden > 0) pace_.offset += static_cast<pc::Nanoseconds>(hidden * 1e6);
      lastYield_ = WallNow();
      inputHeld_ = true;
      inputAt_ = lastYield_ - pace_.offset;
      continue;
    }
    // Whole milliseconds, rounded up: the tick is never taken early.
    WaitForPage(static_cast<double>((nextTick - emulatedWall + kMillisecond - 1) / kMillisecond),
                false);
    if (pc::keyboard_controller::Pending() > 0) {
      // The key is taken at the moment it came, in step with the wall clock.
      const pc::Nanoseconds at = WallNow() - pace_.offset;
      return at < now ? now : at > nextTick ? nextTick : at;
    }
    Present(false);  // the page resized, or the magnifier moved
  }
}

void WebHost::Opening(std::string_view name) {
  // What the guest shows before it waits for a file is shown now (at power-on, its first
  // screen), not after the file has come.
  Present(false);
  char directory[256] = {};
  kiosk_page_open(std::string(name).c_str(), directory, sizeof directory);
  if (directory[0] != '\0' && pc::dos::CurrentDirectory() != directory) {
    pc::dos::SetCurrentDirectory(directory);
  }
  lastYield_ = WallNow();
}

void WebHost::Present(bool force) {
  presentDue_ = false;
  still_ = !web::PresentScreen(force || firstFrame_);
  if (!still_) {
    const pc::video_bios::Screen screen = pc::video_bios::CurrentScreen();
    kiosk_page_presented(screen.graphics && !screen.blanked ? 1 : 0);
  }
  firstFrame_ = false;
}

void WebHost::WaitForPage(double milliseconds, bool refresh) {
  const double hidden = kiosk_page_wait(milliseconds, refresh ? 1 : 0);
  // The emulated clock goes on from where it was when the page was hidden.
  if (hidden > 0 && pace_.started) pace_.offset += static_cast<pc::Nanoseconds>(hidden * 1e6);
  lastYield_ = WallNow();
  TakeKeys();
}

void WebHost::TakeKeys() {
  if (inputHeld_) return;  // the guest has ticks to take first (Halt)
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
  for (int packed = kiosk_page_next_tap(); packed != kNoTap; packed = kiosk_page_next_tap()) {
    TakeTap(packed);
  }
  if (guideInput_) guideInput_->Tick(WallNow());
}

// Taps and clicks at canvas pixels (x + 65536 y) type the key the screen pixel under them
// gives. A finger's touch comes as its start (kTouchDown), then its tap when lifted (marked
// kLifted) or kTouchCancelled (a second finger came): with the guide, a touch held long
// switches it instead of tapping.
void WebHost::TakeTap(int packed) {
  if (packed == kTouchDown || packed == kTouchCancelled) {
    if (!guideInput_) return;
    if (packed == kTouchDown) {
      guideInput_->TouchDown(WallNow());
    } else {
      guideInput_->TouchUp(WallNow());  // no long press of two fingers
    }
    return;
  }
  if ((packed & kLifted) != 0) {
    packed &= ~kLifted;
    if (guideInput_ && !guideInput_->TouchUp(WallNow())) return;
  }
  if (packed < 0) return;
  const std::optional<ScreenPoint> at = web::ScreenPointAt(packed & 0xFFFF, packed >> 16);
  if (at) tapKeys_.Type(at->x, at->y);
}

void WebHost::Tone(unsigned hz) {
  if (boot_.Sounded()) presentDue_ = true;
  kiosk_page_tone(static_cast<int>(hz));
}

void WebHost::Silence() {
  kiosk_page_tone(0);
}

void WebHost::Publish(const events::Event& event) {
  tapKeys_.Observe(event);
  FollowForVisitors(event, guide_.get(), tickHold_, &magnifier_);
  if (magnifier_.On()) web::SetMagnifier(magnifier_.Centre());
  // What the boot ends with is presented at the next look at the host.
  if (boot_.Observe(event, pc::video_bios::CurrentScreen().blanked)) presentDue_ = true;
  // The visitor sees the screen a wait begins on at once, and a listener reads it as shown.
  if (const auto* begins = std::get_if<events::KeyWaitBegins>(&event)) {
    Present(false);
    keyWait_ = KeyWait{pc::bios_data::ReadDword(pc::bios_data::kTickCount), begins->Ticks()};
  }
  if (std::holds_alternative<events::KeyWaitEnds>(event)) keyWait_.reset();
  // An operator is told of a picture the folder lacks.
  if (const auto* failed = std::get_if<events::PictureFailed>(&event);
      failed != nullptr && failed->reason == events::PictureFailure::Missing) {
    kiosk_page_missing(failed->name.c_str());
  }
  // The page gets the guest's events as the log writes them.
  const std::optional<std::string> line = event_log::FormatLine(pc::Now() / kMillisecond, event);
  if (!line) return;
  kiosk_page_event(std::string(event_log::KindName(event)).c_str(), line->c_str());
}

void WebHost::PowerOff(int status) {
  Present(false);
  kiosk_page_power_off(status);
}

}  // namespace hosts
