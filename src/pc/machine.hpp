// The emulated PC as a whole: power on, emulated time and the cost model, poll points.
//
// One flow of control. Emulated time only moves when the guest spends it: a display-memory
// write, a window move, a BIOS call, a port access, a delay, a pass through a poll point
// (see speed.hpp). The host is told as time moves on (it may present a frame or sleep to
// keep pace with the wall clock) but never runs guest code then. Hardware interrupts are
// delivered only at poll points, while the interrupt flag is set.
#pragma once

#include <cstdint>

namespace pc {

using Nanoseconds = std::int64_t;

class Host;

// Resets every device of the machine and attaches it to host. Everything the guest sees
// starts from its power-on state: BIOS data area, vectors, DAC, display memory, DOS.
void PowerOn(Host& host);

// The host the machine runs on; only valid after PowerOn.
Host& CurrentHost();

namespace detail {
extern Nanoseconds now;
extern Nanoseconds nextHostSync;
// Poll points in a row with nothing charged, delivered or reported since the one before.
extern int quietPolls;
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

// A poll point: timer ticks that fell due and keyboard bytes that the host queued are
// delivered here, one interrupt each, while the interrupt flag is set. When the guest does
// nothing but poll, the clock moves straight on to just before the next tick or the host's
// next event (see Host::NextEventAt), as if it had polled all the way there.
void PollPoint();

// HLT in a wait loop that only polls: the processor stops until the next interrupt (a timer
// tick or a keyboard byte), the only things that can end such a wait. A host that sleeps
// meanwhile lets emulated time pass straight to it; otherwise nothing happens and the loop
// polls on as before. Nothing happens either while interrupts are off or one is due.
void WaitForInterrupt();

// The machine stops: the host is told (it flushes its log and frames) and the process
// ends with status. Called by the DOS run-time for every end of the program.
[[noreturn]] void PowerOff(int status);

}  // namespace pc
