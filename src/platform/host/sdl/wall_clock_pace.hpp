// Keeping emulated time in step with the host's clock. The guest runs ahead at full speed
// and the host sleeps off the difference. Falling a little behind (presenting a frame, a
// moment's load) is made up by running on without sleeping, so those costs never slow the
// kiosk down; a longer stall is given up rather than raced through, so the kiosk never runs
// visibly fast to make up for it.
#pragma once

#include "platform/machine.hpp"

namespace platform::sdl {

// Behind by more than this, emulated time jumps to the wall clock. Three frames at 60 Hz:
// well above what presenting one frame costs even with a software renderer.
inline constexpr Nanoseconds kMaxLag = 50'000'000;

struct Pace {
  bool started = false;
  Nanoseconds offset = 0;  // wall clock minus emulated time when both are in step
  long catchUps = 0;       // how often lost time was given up
};

// Called with emulated time and the wall clock (any origin); returns how long to sleep so
// that the wall clock reaches emulated time. The first call sets the origin.
Nanoseconds PaceStep(Pace& pace, Nanoseconds emulated, Nanoseconds wall);

}  // namespace platform::sdl
