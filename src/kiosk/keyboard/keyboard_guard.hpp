// The keyboard guard: a service routine in front of the BIOS's keyboard interrupt that keeps
// a table of the keys held down and, when asked, swallows Pause and Ctrl+Alt+Del (calling
// WarmBootHandler for the latter); and two small operations on the BIOS keyboard buffer.
#pragma once

#include <array>
#include <cstdint>

namespace keyboard {

using WarmBootProcedure = void (*)();

extern std::array<std::uint8_t, 256> KeyDown;
extern std::uint8_t allowPause;
extern std::uint8_t allowCtrlAltDel;

// The module's start-up initialisation; does not hook the interrupt.
void InitKeyboardGuard();

void SetAllowPause(std::uint8_t allow);
void SetAllowCtrlAltDel(std::uint8_t allow);
std::uint8_t IsKeyboardHooked();

// Replaced whole, so the service routine never sees half a value.
void SetWarmBootHandler(WarmBootProcedure handler);
WarmBootProcedure WarmBootHandler();

std::uint8_t KeyAvailable();
void FlushKeyboard();

// The routine installed in INT 9 while hooked.
void KeyboardService();

}  // namespace keyboard
