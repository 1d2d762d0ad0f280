/*
 * Turns emulated time into wall time by one stored offset.
 */
#include "platform/host/sdl/wall_clock_pace.hpp"

namespace platform::sdl {

Nanoseconds PaceStep(Pace& pace, Nanoseconds emulated, Nanoseconds wall) {
  if (!pace.started) {
    pace.started = true;
    pace.offset = wall - emulated;
    return 0;
  }
  const Nanoseconds due = emulated + pace.offset;
  if (due > wall) return due - wall;
  if (wall - due > kMaxLag) {
    // At 80 ms behind, the offset grows by 80 ms, leaving nothing to catch up.
    pace.offset = wall - emulated;
    ++pace.catchUps;
  }
  return 0;
}

}  // namespace platform::sdl
