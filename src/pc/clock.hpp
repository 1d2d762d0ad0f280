// Emulated time, and how the guest spends it.
//
// One flow of control. Emulated time only moves when the guest spends it: a display-memory
// write, a window move, a BIOS call, a port access, a delay, a pass through a poll point
// (see speed.hpp). The host is told as time moves on (it may present a frame or sleep to
// keep pace with the wall clock) but never runs guest code then.
#pragma once

#include <cstdint>

namespace pc {

using Nanoseconds = std::int64_t;

namespace detail {
extern Nanoseconds now;
extern Nanoseconds nextHostSync;
// Poll points in a row with nothing charged, delivered or reported since the one before.
extern int quietPolls;
// Tells the host that time has reached now (host.cpp, where the host is attached).
void SyncHost();
}  // namespace detail

// Emulated time since power-on.
inline Nanoseconds Now() {
  return detail::now;
}

// Spends cost of emulated time. Cheap enough for every display-memory write.
inline void Charge(Nanoseconds cost) {
  detail::now += cost;
  if (detail::now >= detail::nextHostSync) detail::SyncHost();
}

// Back to the power-on state: time zero, the host to be told at once.
void ResetClock();

}  // namespace pc
