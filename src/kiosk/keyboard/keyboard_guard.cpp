#include "kiosk/keyboard/keyboard_guard.hpp"

#include "pc/bios/bios_data.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/chips/scan_codes.hpp"
#include "pc/dos/dos.hpp"
#include "pc/ports.hpp"

namespace keyboard {

namespace bd = pc::bios_data;

namespace {

constexpr std::uint8_t kKeyboardVector = 0x09;
using pc::scan_codes::kExtendedPrefix;
using pc::scan_codes::kPausePrefix;
constexpr std::uint8_t kDeleteKey = pc::scan_codes::kDelete;
constexpr std::uint8_t kCtrlAndAlt = 0x0C;  // shift-state bits 2 and 3

void DoNothing() {}

WarmBootProcedure warmBootHandler = DoNothing;
std::uint8_t extendedPrefix = 0;
std::uint8_t pauseSkip = 0;
std::uint8_t keyboardHooked = 0;
pc::InterruptRoutine previousKeyboardVector = nullptr;
std::uint16_t shiftState = bd::kShiftState;

void Unhook();

void Hook() {
  if (keyboardHooked == 1) return;
  pc::dos::AddExitProcedure(Unhook);
  previousKeyboardVector = pc::dos::GetInterruptVector(kKeyboardVector);
  pc::dos::SetInterruptVector(kKeyboardVector, KeyboardService);
  keyboardHooked = 1;
}

// Also the end step registered by Hook.
void Unhook() {
  pc::dos::RemoveExitProcedure(Unhook);
  pc::dos::SetInterruptVector(kKeyboardVector, previousKeyboardVector);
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
  const bool wasEnabled = pc::cpu::InterruptsEnabled();
  pc::cpu::DisableInterrupts();
  warmBootHandler = handler != nullptr ? handler : DoNothing;
  if (wasEnabled) pc::cpu::EnableInterrupts();
}

WarmBootProcedure WarmBootHandler() {
  return warmBootHandler;
}

std::uint8_t KeyAvailable() {
  pc::cpu::DisableInterrupts();
  const std::uint16_t head = bd::ReadWord(bd::kKeyboardHead);
  const std::uint16_t tail = bd::ReadWord(bd::kKeyboardTail);
  pc::cpu::EnableInterrupts();
  return head != tail ? 1 : 0;
}

void FlushKeyboard() {
  bd::WriteByte(bd::kKeyboardHead, bd::ReadByte(bd::kKeyboardTail));
}

void KeyboardService() {
  pc::cpu::DisableInterrupts();
  std::uint8_t c = pc::io::InPort(pc::io::kKeyboardData);
  if (c == kPausePrefix) pauseSkip = 3;

  if (pauseSkip != 0) {
    --pauseSkip;
  } else if (c == kExtendedPrefix) {
    extendedPrefix = 1;
  } else if (extendedPrefix == 1) {
    KeyDown[0x80 | c] = c < 0x80 ? 1 : 0;
    extendedPrefix = 0;
  } else {
    KeyDown[c & 0x7F] = c < 0x80 ? 1 : 0;
  }

  if (c == kPausePrefix && allowPause == 0) {
    KeyDown[kPausePrefix] = 1;
    pc::io::OutPort(pc::io::kKeyboardData, 0);
    c = 0;
  } else {
    KeyDown[kPausePrefix] = 0;
  }

  if (allowCtrlAltDel == 0 && (c & 0x7F) == kDeleteKey &&
      (bd::ReadByte(shiftState) & kCtrlAndAlt) == kCtrlAndAlt) {
    const std::uint8_t v = pc::io::InPort(pc::io::kSystemControl);
    pc::io::OutPort(pc::io::kSystemControl, v | 0x80);
    pc::io::OutPort(pc::io::kSystemControl, v);
    pc::io::OutPort(pc::io::kPicCommand, pc::io::kEndOfInterrupt);
    if (c < 0x80) warmBootHandler();
    return;
  }
  pc::cpu::CallInterruptRoutine(previousKeyboardVector);
}

}  // namespace keyboard
