#include "pc/chips/interrupts.hpp"

#include <array>

#include "pc/chips/keyboard_controller.hpp"
#include "pc/chips/timer.hpp"
#include "pc/poll_point.hpp"

namespace pc {

namespace {

bool interruptFlag = true;
std::array<InterruptRoutine, 256> vectors{};
// In-service bits of IRQ 0 (timer) and IRQ 1 (keyboard).
std::array<bool, 2> inService{};
int keyboardNesting = 0;
bool timerMasked = false;

// Tells the timer when the processor stops or starts being able to take IRQ 0; called after
// every change of the interrupt flag or of IRQ 0's in-service bit.
void NoteTimerMask() {
  const bool masked = !interruptFlag || inService[0];
  if (masked == timerMasked) return;
  timerMasked = masked;
  if (masked) {
    timer::Mask();
  } else {
    timer::Unmask();
  }
}

void SetInterruptFlag(bool on) {
  interruptFlag = on;
  NoteTimerMask();
}

// The processor's response to an IRQ: flags pushed, interrupt flag cleared, vector called;
// IRET gives the interrupted code its flags back.
void Raise(int irq) {
  inService[irq] = true;
  if (irq == 1) ++keyboardNesting;
  const bool saved = interruptFlag;
  SetInterruptFlag(false);
  vectors[irq == 0 ? interrupts::kTimerVector : interrupts::kKeyboardVector]();
  SetInterruptFlag(saved);
  if (irq == 1) --keyboardNesting;
}

}  // namespace

namespace cpu {

void DisableInterrupts() {
  SetInterruptFlag(false);
}

void EnableInterrupts() {
  SetInterruptFlag(true);
  PollPoint();
}

bool InterruptsEnabled() {
  return interruptFlag;
}

void CallInterruptRoutine(InterruptRoutine routine) {
  const bool saved = interruptFlag;
  SetInterruptFlag(false);
  routine();
  SetInterruptFlag(saved);
}

}  // namespace cpu

namespace interrupts {

void Ignore() {}

InterruptRoutine Vector(std::uint8_t number) {
  return vectors[number];
}

void SetVector(std::uint8_t number, InterruptRoutine routine) {
  vectors[number] = routine != nullptr ? routine : Ignore;
}

void EndOfInterrupt() {
  // A non-specific end of interrupt clears the highest-priority bit in service.
  if (inService[0]) {
    inService[0] = false;
    NoteTimerMask();
  } else {
    inService[1] = false;
  }
}

void Reset() {
  vectors.fill(Ignore);
  inService.fill(false);
  keyboardNesting = 0;
  interruptFlag = true;
  timerMasked = false;
}

bool DeliverPending() {
  bool raised = false;
  while (interruptFlag && !inService[0] && timer::TicksDue() > 0) {
    timer::TakeTick();
    Raise(0);
    raised = true;
  }
  if (interruptFlag && !inService[0] && !inService[1] && keyboardNesting < kMaxKeyboardNesting &&
      keyboard_controller::LoadNextByte()) {
    Raise(1);
    raised = true;
  }
  return raised;
}

}  // namespace interrupts
}  // namespace pc
