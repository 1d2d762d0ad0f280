#include "hosts/sdl/sdl_host.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>

#include "hosts/common/pc_keys.hpp"
#include "hosts/common/visitor_aids.hpp"
#include "hosts/sdl/num_lock.hpp"
#include "hosts/sdl/sdl_display.hpp"
#include "hosts/sdl/sdl_scancodes.hpp"
#include "hosts/sdl/sdl_speaker.hpp"
#include "hosts/sdl/sdl_voice.hpp"
#include "hosts/sdl/service_notify.hpp"
#include "hosts/sdl/session_bus.hpp"
#include "hosts/sdl/wayland_session.hpp"
#include "hosts/sdl/window_open_guard.hpp"
#include "hosts/sdl/x11_session.hpp"
#include "hosts/sdl/x11_window_manager.hpp"
#include "pc/host_view.hpp"

namespace hosts {

namespace {

// How much emulated time passes between two looks at the host (events, clock, frames).
constexpr pc::Nanoseconds kHostSlice = 1'000'000;
constexpr int kDefaultRefreshHz = 60;
constexpr pc::Nanoseconds kTakeBackInterval = 200'000'000;
// Sleeps at least this long wait for host events instead, so that a key ends them.
constexpr pc::Nanoseconds kEventWaitFrom = 2'000'000;

// Thrown by PowerOff in booth mode and caught by Run: the machine is switched on again.
struct PowerCycle {};

bool IsStaffStopChord(const SDL_KeyboardEvent& key) {
  const Uint16 mod = key.keysym.mod;
  return key.type == SDL_KEYDOWN && key.keysym.scancode == SDL_SCANCODE_END &&
         (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) != 0 && (mod & KMOD_SHIFT) != 0;
}

pc::Nanoseconds WallNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The start of the program, as near as it can be taken: when its static data is set up.
const pc::Nanoseconds kProcessStart = WallNow();

double MillisecondsSinceStart() {
  return static_cast<double>(WallNow() - kProcessStart) / 1e6;
}

bool SettingOn(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && std::string_view(value) == "1";
}

// SDL falls back to drivers that show nothing when it finds no window system.
bool ShowsNothing(const char* driver) {
  if (driver == nullptr) return true;
  const std::string_view name(driver);
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

// Without XDG_RUNTIME_DIR no Wayland compositor can be reached, and the Wayland library would
// only say so on standard error; SDL is left to try its other drivers. A driver chosen by
// the user is kept.
void SkipUnreachableWayland() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return;
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  if ((socket != nullptr && socket[0] == '/') || std::getenv("XDG_RUNTIME_DIR") != nullptr) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name(SDL_GetVideoDriver(i));
    if (name == "wayland") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

sdl::KeyModifiers Held(Uint16 mod) {
  return sdl::KeyModifiers{(mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_SHIFT) != 0};
}

void Queue(const sdl::ScanBytes& bytes) {
  for (std::uint8_t i = 0; i < bytes.count; ++i) pc::QueueScanByte(bytes.bytes[i]);
}

// The host keyboard's Num Lock now, where it is followed: on X11, asking the server (SDL keeps
// a state of its own there that starts off whatever the server's is). Nothing elsewhere.
std::optional<bool> HostNumLock() {
  return sdl::X11NumLockOn(sdl::DisplayWindow());
}

}  // namespace

void SdlHost::QueueKey(const SDL_KeyboardEvent& key) {
  const std::optional<bool> host = HostNumLock();
  Queue(numLock_.Follow(host));
  // Followed, the key's effect came above; otherwise the BIOS toggles its own Num Lock.
  if (host && key.keysym.scancode == SDL_SCANCODE_NUMLOCKCLEAR) return;
  const sdl::KeyAction action = key.type == SDL_KEYUP ? sdl::KeyAction::Release
                                : key.repeat != 0     ? sdl::KeyAction::Repeat
                                                      : sdl::KeyAction::Press;
  if (guideInput_) {
    const PcKey* pcKey = PcKeyForSdlScancode(static_cast<int>(key.keysym.scancode));
    if (pcKey != nullptr && guideInput_->TakeKey(*pcKey, action, Held(key.keysym.mod), WallNow())) {
      return;
    }
  }
  Queue(sdl::ScanBytesForSdlKey(key.keysym.scancode, action, Held(key.keysym.mod)));
}

// With the guide, a touch is held back until it ends: a long one switches the guide, a short
// one is the tap it began as.
void SdlHost::Touch(bool down, float fx, float fy) {
  if (!guideInput_) {
    if (down) Tap(fx, fy);
    return;
  }
  if (down) {
    touchX_ = fx;
    touchY_ = fy;
    guideInput_->TouchDown(WallNow());
  } else if (guideInput_->TouchUp(WallNow())) {
    Tap(touchX_, touchY_);
  }
}

void SdlHost::OpenGuide() {
  if (!options_.guideTexts) return;
  std::string error;
  voice_ = sdl::SdlVoice::Open(error);
  if (!voice_) {
    if (options_.guideOn) std::fprintf(stderr, "kiosk: no audio guide: %s\n", error.c_str());
    return;
  }
  guide_ = std::make_unique<AudioGuide>(*options_.guideTexts, *voice_);
  if (options_.guideOn) guide_->StartOn();
  guide_->onSwitch = [this](const events::GuideSwitched& e) {
    if (onEvent) onEvent(e);  // the operator's log has it
  };
  guideInput_ =
      std::make_unique<GuideInput>(*guide_, GuideKeys(options_.guideKeys).value_or(*GuideKeys({})));
}

// Read by LeakSanitizer in sanitizer builds, unused otherwise. SDL's D-Bus connection (for
// the screen saver) leaves one buffer of libdbus behind at exit; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

SdlHostOptions SdlHostOptionsFromEnvironment() {
  SdlHostOptions options;
  options.windowed = SettingOn("KIOSK_WINDOWED");
  options.wholeMultiples = SettingOn("KIOSK_WHOLE_MULTIPLES");
  options.reportStartup = SettingOn("KIOSK_REPORT_STARTUP");
  return options;
}

SdlHost::SdlHost(SdlHostOptions options) : options_(std::move(options)) {
  pc::dos::SetCurrentDirectory(options_.directory);
  OpenGuide();
}

SdlHost::~SdlHost() {
  Close();
}

bool SdlHost::Open() {
  // A kiosk stays on screen when it loses focus, and Alt+Tab reaches it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
  SkipUnreachableWayland();
  sdl::LaunchNoSessionBus();
  // Set before SDL connects: a server lost during SDL's own start-up ends the kiosk as one
  // lost later does, not in Xlib's default handler (status 1).
  sdl::EndWhenTheX11ConnectionIsLost();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || ShowsNothing(SDL_GetCurrentVideoDriver())) {
    std::fprintf(stderr,
                 "kiosk: no display found (no X11 or Wayland session); to preview the kiosk "
                 "without one, run kiosk-tour\n");
    SDL_Quit();
    return false;
  }
  // X11 has a plain framebuffer of its own; a renderer behind it only adds start-up time.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl::EndWhenTheX11ConnectionIsLost();  // again, in case SDL put a handler of its own
  }
  bool opened = false;
  {
    const sdl::WindowOpenGuard guard;
    opened = sdl::OpenDisplay(options_.windowed);
  }
  if (!opened) {
    SDL_Quit();
    return false;
  }
  sdl::SetScaling(options_.wholeMultiples ? Scaling::WholeMultiples : Scaling::Sharp);
  SDL_StopTextInput();
  if (!options_.windowed) {
    sdl::WatchForCoveringWindows(sdl::DisplayWindow());
    sdl::WatchForWindowManagers(sdl::DisplayWindow());
  }
  takeBackDue_ = false;
  lastTakeBack_ = 0;
  SDL_DisplayMode mode{};
  const int hz = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : kDefaultRefreshHz;
  refreshPeriod_ = 1'000'000'000 / hz;
  open_ = true;
  pace_ = Pace{};
  boot_ = Boot{};
  numLock_ = sdl::NumLockFollower{};
  numLockTaken_ = false;
  nextFrame_ = 0;
  forceFrame_ = true;
  notifiedReady_ = false;
  watchdog_ = sdl::GuestWatchdog(sdl::ServiceWatchdogPeriod());
  bootShown_ = false;
  openedAt_ = WallNow();
  return true;
}

void SdlHost::Close() {
  if (!open_) return;
  open_ = false;
  sdl::CloseSpeaker();
  sdl::CloseDisplay();
  SDL_Quit();
}

pc::TimeOfDay SdlHost::StartTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return pc::TimeOfDay{
      static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
      static_cast<std::uint8_t>(local.tm_sec), static_cast<std::uint8_t>(now.tv_nsec / 10'000'000)};
}

pc::Nanoseconds SdlHost::Advance(pc::Nanoseconds now) {
  if (!open_) return now + kHostSlice;
  if (boot_.At(now)) EndBoot();
  // Nothing of the boot can be seen or heard, and unpaced it lasts milliseconds: the host
  // leaves its events alone until it ends, and the first frame shows what it ends with. Only a
  // boot that outlasts a refresh (a slow machine) has the window shown black meanwhile, so
  // that what was under it does not linger.
  if (boot_.Running()) {
    if (sdl::PresentedFrames().frames == 0 && WallNow() - openedAt_ >= refreshPeriod_) {
      Present(now);
    }
    return now + kHostSlice;
  }
  if (!bootShown_) {
    // What the boot ended with goes on the screen first. Only then is the input taken over,
    // the sound device looked for (up to 100 ms without one) and the window's first events
    // taken (round trips to the display server), all of which would hold back the picture;
    // the pacing begins after them. A tone asked for in the boot sounds once the device is open.
    bootShown_ = true;
    Present(now);
    sdl::TakeOverInput(options_.windowed);
    sdl::OpenSpeaker();
  }
  const pc::Nanoseconds sleep = PaceStep(pace_, now, WallNow());
  if (sleep >= kEventWaitFrom) {
    // A long sleep (the guest ran a refresh ahead) ends early for a key or window event.
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(sleep / 1'000'000)) != 0) {
      HandleEvent(event);
    }
  } else if (sleep > 0) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(sleep));
  }
  if (!numLockTaken_) {
    numLockTaken_ = true;  // the machine is on now, and its keyboard controller listens
    Queue(numLock_.Follow(HostNumLock()));
  }
  HandleEvents();
  if (guideInput_) guideInput_->Tick(WallNow());
  sdl::KeepSpeaker();
  // Back in front of a window that covered the kiosk or took the keyboard; not more often than
  // this, so that two windows that both want to be in front do not flood the server.
  if (takeBackDue_ && WallNow() - lastTakeBack_ >= kTakeBackInterval) {
    takeBackDue_ = false;
    lastTakeBack_ = WallNow();
    sdl::TakeTheScreenBack(sdl::DisplayWindow());
  }
  if (now >= nextFrame_) Present(now);
  if (watchdog_.Stalled(WallNow())) {
    std::fprintf(stderr,
                 "kiosk: the program has reached no poll point for %.1f s; the service "
                 "manager's watchdog will restart it after %.1f s\n",
                 static_cast<double>(watchdog_.Period()) / 2e9,
                 static_cast<double>(watchdog_.Period()) / 1e9);
  }
  // While the screen changes the guest runs a refresh ahead, so the host wakes once a frame;
  // otherwise in small steps, so that emulated time keeps to the wall clock closely.
  return changing_ && nextFrame_ > now ? nextFrame_ : now + kHostSlice;
}

void SdlHost::AtPollPoint(pc::Nanoseconds /*now*/) {
  if (watchdog_.Enabled() && watchdog_.AtPollPoint(WallNow())) sdl::NotifyService("WATCHDOG=1");
  if (guide_) tickHold_.AtPollPoint(guide_->HoldsTime());
}

void SdlHost::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void SdlHost::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // A lost Wayland compositor comes as a quit as well, and ends the process here.
      sdl::EndIfTheWaylandConnectionIsLost(sdl::DisplayWindow());
      // The window closed or SIGTERM/SIGINT: the machine is switched off.
      ::pc::PowerOff(0);
    case SDL_WINDOWEVENT:
      // Num Lock may have changed while another window had the keyboard.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        Queue(numLock_.Follow(HostNumLock()));
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !options_.windowed) {
        takeBackDue_ = true;
      }
      sdl::HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (options_.booth && IsStaffStopChord(event.key)) {
        std::fprintf(stderr, "kiosk: ended by the staff's key chord %s\n", kStaffStopChord);
        ::pc::PowerOff(0);
      }
      if (TakeMagnifierKey(event.key)) break;
      QueueKey(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A touch screen's tap also comes as a click of the touch "mouse"; its finger event
      // is the one taken.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        int width = 0, height = 0;
        SDL_GetWindowSize(sdl::DisplayWindow(), &width, &height);
        if (width > 0 && height > 0) {
          Touch(true, (static_cast<float>(event.button.x) + 0.5f) / static_cast<float>(width),
                (static_cast<float>(event.button.y) + 0.5f) / static_cast<float>(height));
        }
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        Touch(false, 0, 0);
      }
      break;
    case SDL_FINGERDOWN:
      // A finger's tap counts when it is lifted (when the guide's long press does not take
      // it), unless a second finger came down beside it: a two-finger tap turns the
      // magnifier on or off instead.
      fingers_[event.tfinger.fingerId] = {event.tfinger.x, event.tfinger.y, true};
      if (fingers_.size() == 2) {
        for (auto& finger : fingers_) finger.second.taps = false;
        if (guideInput_) guideInput_->TouchUp(WallNow());  // no long press of two fingers
        magnifier_.Press(Magnifier::Key::Toggle);
        sdl::SetMagnifier(magnifier_.Centre());
      } else if (fingers_.size() == 1 && guideInput_) {
        guideInput_->TouchDown(WallNow());
      }
      break;
    case SDL_FINGERUP:
      if (const auto finger = fingers_.find(event.tfinger.fingerId); finger != fingers_.end()) {
        const bool tap = finger->second.taps && (!guideInput_ || guideInput_->TouchUp(WallNow()));
        if (tap) Tap(finger->second.x, finger->second.y);
        fingers_.erase(finger);
      }
      break;
    case SDL_SYSWMEVENT:
      // Another window over the kiosk, or a window manager that came after it.
      if ((sdl::CoveredBy(event) || sdl::WindowManagerCame(event)) && !options_.windowed) {
        takeBackDue_ = true;
      }
      break;
    default:
      break;
  }
}

pc::Nanoseconds SdlHost::Halt(pc::Nanoseconds now, pc::Nanoseconds nextTick) {
  if (!open_ || !pace_.started || nextTick <= now) return now;
  // What the guest drew before it stopped reaches the screen now, not a refresh later.
  Present(now);
  for (;;) {
    const pc::Nanoseconds emulatedWall = WallNow() - pace_.offset;
    if (emulatedWall >= nextTick) return nextTick;
    // Whole milliseconds, rounded up: the tick is never taken early.
    const auto ms = static_cast<int>((nextTick - emulatedWall + 999'999) / 1'000'000);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, ms) == 0) continue;
    HandleEvent(event);
    HandleEvents();
    if (pc::keyboard_controller::Pending() > 0) {
      // The key is taken at the moment it came, in step with the wall clock.
      const pc::Nanoseconds at = WallNow() - pace_.offset;
      return at < now ? now : at > nextTick ? nextTick : at;
    }
    sdl::PresentScreen(false);  // a window event may call for the window to be drawn again
  }
}

void SdlHost::EndBoot() {
  // The first Advance from here on sets the origin of the pacing.
  pictureFramesAtBootEnd_ = sdl::PresentedFrames().pictureFrames;
  // The next look at the host presents what the boot ends with, counted as the first picture
  // even when it is already on a screen that was shown before.
  forceFrame_ = true;
}

void SdlHost::Present(pc::Nanoseconds now) {
  changing_ = sdl::PresentScreen(forceFrame_);
  forceFrame_ = false;
  nextFrame_ += refreshPeriod_;
  if (nextFrame_ <= now) nextFrame_ = now + refreshPeriod_;
  if (!boot_.Running() && !notifiedReady_ &&
      sdl::PresentedFrames().pictureFrames > pictureFramesAtBootEnd_) {
    notifiedReady_ = true;
    sdl::AwaitShown();  // the first picture is on the screen
    sdl::NotifyService("READY=1");
  }
  ReportStartup();
}

void SdlHost::ReportStartup() {
  if (!options_.reportStartup) return;
  const sdl::DisplayCounts counts = sdl::PresentedFrames();
  if (!reportedFrame_ && counts.frames > 0) {
    reportedFrame_ = true;
    sdl::AwaitShown();
    std::fprintf(stderr, "kiosk: first frame presented after %.1f ms\n", MillisecondsSinceStart());
  }
  // The picture is loaded while the display is blanked; the first frame with the display on
  // after that shows it.
  if (!reportedPicture_ && !loadedPicture_.empty() &&
      counts.pictureFrames > pictureFramesBeforeLoad_) {
    reportedPicture_ = true;
    sdl::AwaitShown();
    std::fprintf(stderr, "kiosk: first frame showing %s presented after %.1f ms\n",
                 loadedPicture_.c_str(), MillisecondsSinceStart());
  }
}

void SdlHost::Tap(float fx, float fy) {
  const std::optional<ScreenPoint> point = sdl::ScreenPointAt(fx, fy);
  if (!point) return;
  tapKeys_.Type(point->x, point->y);
}

// F9 turns the magnified view on and off, the arrows pan it while it is on; the guest sees
// neither (the arrows, as ever, while it is off).
bool SdlHost::TakeMagnifierKey(const SDL_KeyboardEvent& key) {
  std::optional<Magnifier::Key> which;
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_F9:
      which = Magnifier::Key::Toggle;
      break;
    case SDL_SCANCODE_LEFT:
      which = Magnifier::Key::Left;
      break;
    case SDL_SCANCODE_RIGHT:
      which = Magnifier::Key::Right;
      break;
    case SDL_SCANCODE_UP:
      which = Magnifier::Key::Up;
      break;
    case SDL_SCANCODE_DOWN:
      which = Magnifier::Key::Down;
      break;
    default:
      return false;
  }
  if (*which != Magnifier::Key::Toggle && !magnifier_.On()) return false;
  const bool press =
      key.type == SDL_KEYDOWN && (key.repeat == 0 || *which != Magnifier::Key::Toggle);
  if (press) magnifier_.Press(*which);
  sdl::SetMagnifier(magnifier_.Centre());
  return true;
}

void SdlHost::Publish(const events::Event& event) {
  tapKeys_.Observe(event);
  FollowForVisitors(event, guide_.get(), tickHold_, &magnifier_);
  if (magnifier_.On()) sdl::SetMagnifier(magnifier_.Centre());
  if (boot_.Observe(event, pc::video_bios::CurrentScreen().blanked)) EndBoot();
  if (const auto* exit = std::get_if<events::Exit>(&event)) {
    programEnded_ = exit->status == 0;
  } else if (std::holds_alternative<events::Restart>(event)) {
    programEnded_ = true;
  }
  if (onEvent) onEvent(event);
  if (!options_.reportStartup || !loadedPicture_.empty()) return;
  // A missing picture leaves the screen black; nothing to report.
  const auto* opened = std::get_if<events::PictureOpened>(&event);
  if (opened == nullptr) return;
  loadedPicture_ = opened->name;
  pictureFramesBeforeLoad_ = sdl::PresentedFrames().pictureFrames;
}

void SdlHost::Tone(unsigned hz) {
  if (boot_.Sounded()) EndBoot();
  sdl::SetSpeakerTone(hz);
}

void SdlHost::Silence() {
  sdl::SetSpeakerTone(0);
}

void SdlHost::Run(const std::function<void()>& powerOnAndRun) {
  for (;;) {
    try {
      powerOnAndRun();
    } catch (const PowerCycle&) {
      // Unwound from PowerOff: on again.
    }
  }
}

void SdlHost::ResetForPowerOn() {
  programEnded_ = false;
  pace_ = Pace{};
  boot_ = Boot{};
  tapKeys_ = TapKeys{};
  tickHold_ = TickHold{};             // the new machine's count is its own; nothing is owed to it
  numLock_ = sdl::NumLockFollower{};  // the new machine starts with its own Num Lock on
  numLockTaken_ = false;
  forceFrame_ = true;
  nextFrame_ = 0;
}

void SdlHost::PowerOff(int status) {
  // A runtime error ends the process even in booth mode, so that a fault met at every start
  // restarts under the service manager's pace instead of in a tight loop.
  if (options_.booth && programEnded_ && status == 0 && open_) {
    std::fprintf(stderr, "kiosk: the program ended; booth mode switches the machine on again\n");
    ResetForPowerOn();
    throw PowerCycle{};
  }
  Close();
  std::fprintf(stderr, "kiosk: stopped with status %d\n", status);
}

}  // namespace hosts
