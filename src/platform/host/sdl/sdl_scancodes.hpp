// The real keyboard as the emulated keyboard controller hears it: SDL scancodes turned into
// PC scan-code set 1 bytes.
//
//   make code           the key's code, 01h..58h (E0h first for the keys of the separate
//                       blocks, right Ctrl and Alt, keypad Enter and /)
//   break code          make + 80h, with the same E0h prefix
//   auto-repeat         the make code again
//   Pause               E1h 1Dh 45h E1h 9Dh C5h on press, nothing on release, never repeated
//   Ctrl+Pause (Break)  E0h 46h E0h C6h on press, nothing on release, never repeated
//   Print Screen        E0h 2Ah E0h 37h / E0h B7h E0h AAh; E0h 37h alone with Shift or Ctrl
//                       held; 54h (SysRq) with Alt held
//   Hangul, Hanja       F2h, F1h on press only, as Korean keyboards send them
#pragma once

#include <SDL_scancode.h>

#include <array>
#include <cstdint>

namespace platform::sdl {

enum class KeyAction { Press, Repeat, Release };

// Modifiers held when the key event happened.
struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
};

// The bytes of one key event, in the order the keyboard sends them.
struct ScanBytes {
  std::array<std::uint8_t, 6> bytes{};
  std::uint8_t count = 0;

  void Add(std::uint8_t byte) { bytes[count++] = byte; }
};

// No bytes for a key a PC keyboard does not have.
ScanBytes ScanBytesForSdlKey(SDL_Scancode code, KeyAction action, KeyModifiers held);

}  // namespace platform::sdl
