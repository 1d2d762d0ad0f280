// Keeping emulated time in step with the host's clock. The guest runs ahead at full speed
// and the host sleeps off the difference. Falling a little behind (presenting a frame, a
// moment's load) is made up by running on without sleeping, so those costs never slow the
// kiosk down; a longer stall is given up rather than raced through, so the kiosk never runs
// visibly fast to make up for it.
#pragma once

#include "events/events.hpp"
#include "pc/host_view.hpp"

namespace hosts {

// Behind by more than this, emulated time jumps to the wall clock. Three frames at 60 Hz:
// well above what presenting one frame costs even with a software renderer.
inline constexpr pc::Nanoseconds kMaxLag = 50'000'000;

struct Pace {
  bool started = false;
  pc::Nanoseconds offset = 0;  // wall clock minus emulated time when both are in step
  long catchUps = 0;           // how often lost time was given up
};

// Called with emulated time and the wall clock (any origin); returns how long to sleep so
// that the wall clock reaches emulated time. The first call sets the origin.
pc::Nanoseconds PaceStep(Pace& pace, pc::Nanoseconds emulated, pc::Nanoseconds wall);

// The boot: from power-on until the display comes on after the first picture has been loaded
// (or found missing), a key wait begins or a tone sounds, and never longer than kBootLimit of
// emulated time. The display is blanked or black and the speaker silent meanwhile, so nothing
// of the period machine's mode set and disk reads (nearly half a second) can be seen or
// heard: a host runs the boot unpaced and keeps step with the wall clock from its end.
inline constexpr pc::Nanoseconds kBootLimit = 1'000'000'000;

class Boot {
 public:
  bool Running() const { return running_; }
  // Each returns true when the boot ends with it. Events come with whether the display is
  // blanked as they happen.
  bool Observe(const events::Event& event, bool displayBlanked);
  bool Sounded();
  bool At(pc::Nanoseconds now);

 private:
  bool End();

  bool running_ = true;
  bool pictureLoaded_ = false;
};

}  // namespace hosts
