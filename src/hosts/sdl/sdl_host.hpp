// The real machine: the kiosk in an SDL2 window over the whole display (or an ordinary
// window), the real keyboard, the speaker through the sound device, emulated time kept in
// step with the wall clock.
//
// Host settings, read from the environment (the kiosk program itself reads none):
//   KIOSK_WINDOWED=1        an ordinary, resizable window instead of the whole display
//   KIOSK_WHOLE_MULTIPLES=1 the picture at the largest whole multiple of its size that fits,
//                           instead of filling the screen's height (sharply scaled)
//   KIOSK_REPORT_STARTUP=1  one line on standard error with the milliseconds from the
//                           process's start to the first frame on the screen, and one to
//                           the first frame that shows the first picture loaded (SEA.PCX)
//
// In booth mode (SdlHostOptions::booth) the program's own end (Esc on the main menu, status 0)
// or a warm boot switches the machine on again at once in the same window; SIGTERM, SIGINT, a
// closed window and the staff's key chord (kStaffStopChord) still end the process.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/audio_guide.hpp"
#include "hosts/common/guide_input.hpp"
#include "hosts/common/magnifier.hpp"
#include "hosts/common/tap_keys.hpp"
#include "hosts/common/tick_hold.hpp"
#include "hosts/common/wall_clock_pace.hpp"
#include "hosts/sdl/num_lock.hpp"
#include "hosts/sdl/service_notify.hpp"
#include "pc/host_view.hpp"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace hosts {

struct SdlHostOptions {
  std::string directory = ".";  // the pictures and font files
  bool windowed = false;
  bool wholeMultiples = false;
  bool reportStartup = false;
  bool booth = false;  // the program's end powers the machine on again
  // The audio guide (common/audio_guide.hpp): its texts when the kiosk has one (none: the
  // keys and taps reach the guest exactly as without), whether it is on from the start, and
  // the keys whose long press switches it (script names; empty: keypad Enter and Enter).
  std::optional<GuideTexts> guideTexts;
  bool guideOn = false;
  std::vector<std::string> guideKeys;
};

// The keys that end a booth-mode kiosk, all held at once: not typed by chance.
inline constexpr const char* kStaffStopChord = "Ctrl+Alt+Shift+End";

// The settings above; anything but "1" (or unset) leaves a setting off.
SdlHostOptions SdlHostOptionsFromEnvironment();

class SdlHost final : public pc::Host {
 public:
  // The exit status when there is no display to run on (EX_UNAVAILABLE).
  static constexpr int kNoDisplayStatus = 69;

  explicit SdlHost(SdlHostOptions options);
  ~SdlHost() override;

  // Starts SDL's video, opens the window, then the sound device (the kiosk runs silent
  // without one). False after one line on standard error when there is no display.
  bool Open();

  // Calls powerOnAndRun, which powers the machine on and runs the program until the machine
  // switches off. In booth mode a switch-off at the program's end unwinds back here (the
  // guest keeps no state across it: PowerOn resets the PC and the program starts afresh) and
  // powerOnAndRun is called again; every other end of the machine ends the process.
  [[noreturn]] void Run(const std::function<void()>& powerOnAndRun);

  pc::TimeOfDay StartTime() override;
  pc::Nanoseconds Advance(pc::Nanoseconds now) override;
  void AtPollPoint(pc::Nanoseconds now) override;
  // Sleeps until the next tick or until a key or window event, whichever comes first.
  pc::Nanoseconds Halt(pc::Nanoseconds now, pc::Nanoseconds nextTick) override;
  void Tone(unsigned hz) override;
  void Silence() override;
  void PowerOff(int status) override;

  // Called for every event of the guest (the kiosk's log and its operator's lines).
  std::function<void(const events::Event& event)> onEvent;
  void Publish(const events::Event& event) override;

  // The magnified view (F9 or a two-finger tap, arrows to pan), which follows the line the audio
  // guide reads when it is told one (Magnifier::SetLineBeingRead).
  Magnifier& View() { return magnifier_; }

 private:
  bool TakeMagnifierKey(const SDL_KeyboardEvent& key);
  void HandleEvents();
  void HandleEvent(const SDL_Event& event);
  void QueueKey(const SDL_KeyboardEvent& key);
  void Tap(float fx, float fy);
  void Touch(bool down, float fx, float fy);
  void OpenGuide();
  void EndBoot();
  void Present(pc::Nanoseconds now);
  void ReportStartup();
  void Close();
  // Back to the host's state before a power-on, keeping the window, the sound device and the
  // service manager's view: the next boot runs unpaced again.
  void ResetForPowerOn();

  SdlHostOptions options_;
  bool programEnded_ = false;  // the program ended with status 0 or warm-booted
  bool open_ = false;
  Pace pace_;
  Boot boot_;                        // run unpaced
  long pictureFramesAtBootEnd_ = 0;  // the first frame showing a graphics mode after it is
                                     // the first picture (READY for the service manager)
  sdl::NumLockFollower numLock_;
  TapKeys tapKeys_;
  Magnifier magnifier_;
  struct Finger {
    float x = 0, y = 0;
    bool taps = true;  // no second finger came down while it was down
  };
  std::map<std::int64_t, Finger> fingers_;  // the fingers down now, by SDL's id
  bool numLockTaken_ = false;               // the host's Num Lock has been passed on since power-on
  sdl::GuestWatchdog watchdog_;
  bool takeBackDue_ = false;  // another window covered the kiosk or took the keyboard
  pc::Nanoseconds lastTakeBack_ = 0;
  bool notifiedReady_ = false;
  bool bootShown_ = false;        // the frame that the boot ends with has been presented
  pc::Nanoseconds openedAt_ = 0;  // on the wall clock
  pc::Nanoseconds refreshPeriod_ = 0;
  pc::Nanoseconds nextFrame_ = 0;
  bool forceFrame_ = true;
  bool changing_ = false;  // the last present sent a frame
  bool reportedFrame_ = false;
  bool reportedPicture_ = false;
  std::string loadedPicture_;  // the first picture loaded, once it is
  long pictureFramesBeforeLoad_ = 0;
  std::unique_ptr<Voice> voice_;
  std::unique_ptr<AudioGuide> guide_;
  std::unique_ptr<GuideInput> guideInput_;
  TickHold tickHold_;
  float touchX_ = 0, touchY_ = 0;  // where the touch held back began
};

}  // namespace hosts
