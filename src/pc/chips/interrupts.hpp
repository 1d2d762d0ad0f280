// The processor's interrupt flag, the interrupt vector table and the interrupt controller.
//
// Vectors are routines of the emulated machine (plain functions); calling a saved vector is
// how a routine chains to the one before it. Hardware interrupts: IRQ 0 (timer) on INT 8 and
// IRQ 1 (keyboard) on INT 9. Like the 8259, the controller keeps an in-service bit per line
// until an end of interrupt (20h written to port 20h) and offers a line only while neither it
// nor a line of higher priority is in service. While a timer interrupt cannot be taken it
// holds one request for it; further ticks meanwhile are lost, as on the real machine.
#pragma once

#include <cstdint>

namespace pc {

using InterruptRoutine = void (*)();

namespace cpu {

void DisableInterrupts();  // CLI
void EnableInterrupts();   // STI; a poll point
bool InterruptsEnabled();

// PUSHF, CALL FAR: runs routine as an interrupt routine would run (interrupt flag clear)
// and gives the caller its flags back afterwards, as IRET does.
void CallInterruptRoutine(InterruptRoutine routine);

}  // namespace cpu

namespace interrupts {

// A routine that returns at once (IRET), in every vector nobody has set.
void Ignore();

InterruptRoutine Vector(std::uint8_t number);
void SetVector(std::uint8_t number, InterruptRoutine routine);

// The vectors the interrupt controller raises IRQ 0 (timer) and IRQ 1 (keyboard) on.
inline constexpr std::uint8_t kTimerVector = 0x08;
inline constexpr std::uint8_t kKeyboardVector = 0x09;

// How deep keyboard interrupts may nest (an early end of interrupt lets the next one in);
// deeper ones wait at their poll point until the nesting unwinds.
inline constexpr int kMaxKeyboardNesting = 8;

// The interrupt controller's end of interrupt (port 20h).
void EndOfInterrupt();

// Power-on state: every vector Ignore (the board then installs the BIOS's), nothing in
// service, interrupts on.
void Reset();

// Delivers what is due: called by PollPoint. True when it raised an interrupt.
bool DeliverPending();

}  // namespace interrupts
}  // namespace pc
