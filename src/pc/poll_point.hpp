// Poll points: where hardware interrupts reach the guest.
//
// Pending hardware interrupts (timer ticks, keyboard bytes) are delivered only here, and only
// while the interrupt flag is set: enabling interrupts, the millisecond delay, the console's
// read-key and reading the tick count pass through a poll point. A drawing operation never
// does, so an interrupt routine never cuts into one.
#pragma once

namespace pc {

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

// Back to the power-on state: no poll point passed yet.
void ResetPollPoints();

}  // namespace pc
