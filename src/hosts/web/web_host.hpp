// The browser: the kiosk compiled to WebAssembly in a page (shell.html and the page's scripts).
// One flow of control, as on the other hosts: the guest runs ahead and the host waits the
// difference off through the browser's event loop (ASYNCIFY), which is also when the page
// takes keys and shows what was put on its canvas.
//
// The page wakes the host only when something is due: while the screen moves, at the
// display's refresh (requestAnimationFrame), which is when frames are shown; while the guest
// halts, at its next timer tick or at the next key or tap; while the page is hidden, not at
// all, and the emulated clock goes on from where it stopped when the page is shown again.
// In a key wait of the presentation, whose ticks only count towards its known end, the host
// sleeps until the tick before that end or the next input, whichever is first, and then
// gives the guest the ticks it slept through, each at its own emulated time, before the input
// reaches it at the moment it came: the guest sees the same times as with a wake-up a tick.
//
// Files come from the page (kiosk_pictures.js): the folder of pictures (a folder of the site
// listed by its index.json, else the demo pictures) and each file as the guest opens it.
// The page also gives the time of day at power-on (?time=HH:MM:SS, else the computer's
// clock), whether the guest's events are logged to the console (?log=1) and whether the
// audio guide starts on (?guide=1). The guide speaks through the browser (web_voice.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "hosts/common/audio_guide.hpp"
#include "hosts/common/guide_input.hpp"
#include "hosts/common/magnifier.hpp"
#include "hosts/common/tap_keys.hpp"
#include "hosts/common/tick_hold.hpp"
#include "hosts/common/wall_clock_pace.hpp"
#include "pc/host_view.hpp"

namespace hosts {

class WebHost final : public pc::Host {
 public:
  // guideTexts: what the audio guide reads (none: no guide).
  explicit WebHost(std::optional<GuideTexts> guideTexts = std::nullopt);
  ~WebHost() override;

  pc::TimeOfDay StartTime() override;
  pc::Nanoseconds Advance(pc::Nanoseconds now) override;
  void AtPollPoint(pc::Nanoseconds now) override;
  pc::Nanoseconds NextEventAt(pc::Nanoseconds now) override;
  pc::Nanoseconds Halt(pc::Nanoseconds now, pc::Nanoseconds nextTick) override;
  void Opening(std::string_view name) override;
  void Tone(unsigned hz) override;
  void Silence() override;
  void Publish(const events::Event& event) override;
  void PowerOff(int status) override;

  // The magnified view (F9, arrows, a two-finger tap), which follows the line the audio guide
  // reads when it is told one (Magnifier::SetLineBeingRead).
  Magnifier& View() { return magnifier_; }

 private:
  void Present(bool force);
  // Waits for the page: milliseconds (negative: no limit), or the display's next refresh.
  void WaitForPage(double milliseconds, bool refresh);
  void TakeKeys();
  // The emulated time the guest halting now may sleep to: nextTick, or later in a key wait.
  pc::Nanoseconds SleepUntil(pc::Nanoseconds nextTick) const;
  void QueueKey(int packed);
  void TakeTap(int packed);

  Pace pace_;
  Boot boot_;                      // run unpaced
  pc::Nanoseconds lastYield_ = 0;  // wall clock
  bool firstFrame_ = true;
  bool presentDue_ = false;  // at the next look at the host
  bool still_ = false;       // the last frame changed nothing
  TapKeys tapKeys_;
  Magnifier magnifier_;
  std::unique_ptr<Voice> voice_;
  std::unique_ptr<AudioGuide> guide_;
  std::unique_ptr<GuideInput> guideInput_;
  TickHold tickHold_;
  // The presentation's key wait under way: the tick count at its start and the ticks it
  // lasts without a key.
  struct KeyWait {
    std::uint32_t startTicks = 0;
    std::int32_t limit = 0;
  };
  std::optional<KeyWait> keyWait_;
  // Woken from a sleep over several ticks: the page keeps its input until the guest has had
  // the ticks before the moment of waking (inputAt_, emulated time).
  bool inputHeld_ = false;
  pc::Nanoseconds inputAt_ = 0;
};

}  // namespace hosts
