// The real keyboard as the emulated keyboard controller hears it: a host's key events turned
// into PC scan-code set 1 bytes. One table serves every host: each key is found by its SDL
// scancode (SDL host), by its KeyboardEvent.code name (web host) or by the name a tour's
// script types it by (headless host, taps, kiosk-tour).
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

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace hosts {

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

enum class PcKeyKind : std::uint8_t {
  Plain,        // make, and make + 80h on release
  Extended,     // the same behind E0h
  PressOnly,    // one byte on press, nothing on release (the Korean keys)
  Pause,        // the sequences above
  PrintScreen,  // the sequences above
};

struct PcKey {
  std::string_view code;    // KeyboardEvent.code; empty where browsers have no name for it
  std::string_view script;  // the tour's name for it; empty for a key a script cannot type
  int sdlScancode;
  std::uint8_t make;
  PcKeyKind kind;
};

// Every key a PC keyboard has, in one table.
std::span<const PcKey> PcKeys();

// Null for a key a PC keyboard does not have.
const PcKey* PcKeyForSdlScancode(int scancode);
const PcKey* PcKeyForCode(std::string_view code);

ScanBytes ScanBytesForPcKey(const PcKey& key, KeyAction action, KeyModifiers held);

// A key typed by its script name: "0".."9", "a".."z", "Esc", "Enter", "Space", "Tab",
// "Backspace", "F1".."F12", "Up", "Down", "Left", "Right", "Home", "End", "PageUp",
// "PageDown", "Insert", "Delete", "Del" (the keypad's, as "Keypad."), "Pause", "Break" (as
// "Ctrl+Pause"), "NumLock", "Keypad0".."Keypad9", "Keypad.", "Keypad+", "Keypad-", "Keypad*",
// "Keypad/", "KeypadEnter", "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon",
// "Backslash", "Backquote", each after any of "Ctrl+", "Alt+", "Shift+" ("Ctrl+Alt+Del").
// A press is the modifiers' make codes, the key's press and release bytes, the modifiers'
// break codes. None for a name the table does not have.
std::optional<std::vector<std::uint8_t>> ScanBytesForKey(std::string_view name);

// Hands bytes to the emulated keyboard controller.
void QueueScanBytes(std::span<const std::uint8_t> bytes);

}  // namespace hosts
