/*
 * Watches the keyboard interrupt to record which keys are held and to filter Pause and
 * Ctrl+Alt+Del when they are disallowed. The two setters store their flag and install or remove
 * KeyboardService on vector 09h. Each interrupt reads one scan code, updates KeyDown, then either
 * finishes a blocked Ctrl+Alt+Del itself or passes control to the saved routine. KeyDown therefore
 * follows the keys only while the hook is in place.
 */
#include "keyboard/keyboard_guard.hpp"

#include "platform/bios_data.hpp"
#include "platform/dos.hpp"
#include "platform/interrupts.hpp"
#include "platform/ports.hpp"
#include "platform/scan_codes.hpp"

namespace keyboard {

namespace bd = platform::bios_data;

namespace {

constexpr std::uint8_t kKeyboardVector = 0x09;
using platform::scan_codes::kExtendedPrefix;
using platform::scan_codes::kPausePrefix;
constexpr std::uint8_t kDeleteKey = platform::scan_codes::kDelete;
constexpr std::uint8_t kCtrlAndAlt = 0x0C;  // shift-state bits 2 and 3

void DoNothing() {}

WarmBootProcedure warmBootHandler = DoNothing;
std::uint8_t extendedPrefix = 0;
std::uint8_t pauseSkip = 0;
std::uint8_t keyboardHooked = 0;
platform::InterruptRoutine previousKeyboardVector = nullptr;
std::uint16_t shiftState = bd::kShiftState;

void Unhook();

void Hook() {
  // Hooking twice would save KeyboardService as its own predecessor, and its closing call would
  // recurse without end.
  if (keyboardHooked == 1) return;
  platform::dos::AddExitProcedure(Unhook);
  previousKeyboardVector = platform::dos::GetInterruptVector(kKeyboardVector);
  platform::dos::SetInterruptVector(kKeyboardVector, KeyboardService);
  keyboardHooked = 1;
}

// Also the end step registered by Hook.
void Unhook() {
  platform::dos::RemoveExitProcedure(Unhook);
  platform::dos::SetInterruptVector(kKeyboardVector, previousKeyboardVector);
  keyboardHooked = 0;
}

void Apply(std::uint8_t allow) {
  if (allow == 0) {
    Hook();
  } else if (keyboardHooked == 1) {
    Unhook();
  }
}

}  // namespace

std::array<std::uint8_t, 256> KeyDown{};
std::uint8_t allowPause = 1;
std::uint8_t allowCtrlAltDel = 1;

void InitKeyboardGuard() {
  KeyDown.fill(0);
  warmBootHandler = DoNothing;
  shiftState = bd::kShiftState;
  allowPause = 1;
  allowCtrlAltDel = 1;
  extendedPrefix = 0;
  pauseSkip = 0;
  keyboardHooked = 0;
  previousKeyboardVector = nullptr;
}

void SetAllowPause(std::uint8_t allow) {
  allowPause = allow;
  Apply(allow);
}

void SetAllowCtrlAltDel(std::uint8_t allow) {
  allowCtrlAltDel = allow;
  Apply(allow);
}

std::uint8_t IsKeyboardHooked() {
  return keyboardHooked;
}

void SetWarmBootHandler(WarmBootProcedure handler) {
  const bool wasEnabled = platform::cpu::InterruptsEnabled();
  platform::cpu::DisableInterrupts();
  // DoNothing replaces null because KeyboardService calls the handler untested; with interrupts
  // off, it cannot run halfway through the swap.
  warmBootHandler = handler != nullptr ? handler : DoNothing;
  if (wasEnabled) platform::cpu::EnableInterrupts();
}

WarmBootProcedure WarmBootHandler() {
  return warmBootHandler;
}

std::uint8_t KeyAvailable() {
  platform::cpu::DisableInterrupts();
  const std::uint16_t head = bd::ReadWord(bd::kKeyboardHead);
  const std::uint16_t tail = bd::ReadWord(bd::kKeyboardTail);
  platform::cpu::EnableInterrupts();
  return head != tail ? 1 : 0;
}

void FlushKeyboard() {
  bd::WriteByte(bd::kKeyboardHead, bd::ReadByte(bd::kKeyboardTail));
}

void KeyboardService() {
  platform::cpu::DisableInterrupts();
  std::uint8_t c = platform::io::InPort(platform::io::kKeyboardData);
  // The branch below decrements this at once, so the prefix and the two bytes after it skip the
  // key decoding.
  if (c == kPausePrefix) pauseSkip = 3;

  if (pauseSkip != 0) {
    --pauseSkip;
  } else if (c == kExtendedPrefix) {
    extendedPrefix = 1;
  } else if (extendedPrefix == 1) {
    // Press and release share an entry: after the prefix, 53h stores 1 and D3h stores 0, both at
    // index D3h.
    KeyDown[0x80 | c] = c < 0x80 ? 1 : 0;
    extendedPrefix = 0;
  } else {
    KeyDown[c & 0x7F] = c < 0x80 ? 1 : 0;
  }

  if (c == kPausePrefix && allowPause == 0) {
    KeyDown[kPausePrefix] = 1;
    platform::io::OutPort(platform::io::kKeyboardData, 0);
    c = 0;
  } else {
    KeyDown[kPausePrefix] = 0;
  }

  if (allowCtrlAltDel == 0 && (c & 0x7F) == kDeleteKey &&
      (bd::ReadByte(shiftState) & kCtrlAndAlt) == kCtrlAndAlt) {
    // This path bypasses the previous routine, so it must acknowledge the keyboard (bit 7 raised,
    // then restored) and the interrupt controller itself, or further keys would be blocked.
    const std::uint8_t v = platform::io::InPort(platform::io::kSystemControl);
    platform::io::OutPort(platform::io::kSystemControl, v | 0x80);
    platform::io::OutPort(platform::io::kSystemControl, v);
    platform::io::OutPort(platform::io::kPicCommand, platform::io::kEndOfInterrupt);
    // The release is swallowed too, but only the press runs the handler.
    if (c < 0x80) warmBootHandler();
    return;
  }
  platform::cpu::CallInterruptRoutine(previousKeyboardVector);
}

}  // namespace keyboard
