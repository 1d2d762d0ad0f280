// Keeping emulated time in step with the host's clock. The guest runs ahead at full speed
// and the host sleeps off the difference; when the host falls behind (a slow frame, a busy
// machine) by more than a few milliseconds, the lost time is given up rather than raced
// through, so the kiosk never runs fast to make up for it.
#pragma once

#include "platform/machine.hpp"

namespace platform::sdl {

// Behind by more than this, emulated time jumps to the wall clock.
inline constexpr Nanoseconds kMaxLag = 4'000'000;

struct Pace {
  bool started = false;
  Nanoseconds offset = 0;  // wall clock minus emulated time when both are in step
  long catchUps = 0;       // how often lost time was given up
};

// Called with emulated time and the wall clock (any origin); returns how long to sleep so
// that the wall clock reaches emulated time. The first call sets the origin.
Nanoseconds PaceStep(Pace& pace, Nanoseconds emulated, Nanoseconds wall);

}  // namespace platform::sdl
