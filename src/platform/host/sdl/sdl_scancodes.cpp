#include "platform/host/sdl/sdl_scancodes.hpp"

namespace platform::sdl {

namespace {

constexpr std::uint8_t kExtended = 0xE0;
constexpr std::uint8_t kBreakBit = 0x80;

enum KeyKind : std::uint8_t {
  Plain,     // make, and make + 80h on release
  Extended,  // the same behind E0h
  PressOnly  // one byte on press, nothing on release (the Korean keys)
};

struct KeyCode {
  SDL_Scancode scancode;
  std::uint8_t make;
  KeyKind kind;
};

// US layout positions; the ISO and Korean keys where a PC keyboard has them.
constexpr auto kKeyCodes = std::to_array<KeyCode>({
    {SDL_SCANCODE_ESCAPE, 0x01, Plain},
    {SDL_SCANCODE_1, 0x02, Plain},
    {SDL_SCANCODE_2, 0x03, Plain},
    {SDL_SCANCODE_3, 0x04, Plain},
    {SDL_SCANCODE_4, 0x05, Plain},
    {SDL_SCANCODE_5, 0x06, Plain},
    {SDL_SCANCODE_6, 0x07, Plain},
    {SDL_SCANCODE_7, 0x08, Plain},
    {SDL_SCANCODE_8, 0x09, Plain},
    {SDL_SCANCODE_9, 0x0A, Plain},
    {SDL_SCANCODE_0, 0x0B, Plain},
    {SDL_SCANCODE_MINUS, 0x0C, Plain},
    {SDL_SCANCODE_EQUALS, 0x0D, Plain},
    {SDL_SCANCODE_BACKSPACE, 0x0E, Plain},
    {SDL_SCANCODE_TAB, 0x0F, Plain},
    {SDL_SCANCODE_Q, 0x10, Plain},
    {SDL_SCANCODE_W, 0x11, Plain},
    {SDL_SCANCODE_E, 0x12, Plain},
    {SDL_SCANCODE_R, 0x13, Plain},
    {SDL_SCANCODE_T, 0x14, Plain},
    {SDL_SCANCODE_Y, 0x15, Plain},
    {SDL_SCANCODE_U, 0x16, Plain},
    {SDL_SCANCODE_I, 0x17, Plain},
    {SDL_SCANCODE_O, 0x18, Plain},
    {SDL_SCANCODE_P, 0x19, Plain},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, Plain},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, Plain},
    {SDL_SCANCODE_RETURN, 0x1C, Plain},
    {SDL_SCANCODE_LCTRL, 0x1D, Plain},
    {SDL_SCANCODE_A, 0x1E, Plain},
    {SDL_SCANCODE_S, 0x1F, Plain},
    {SDL_SCANCODE_D, 0x20, Plain},
    {SDL_SCANCODE_F, 0x21, Plain},
    {SDL_SCANCODE_G, 0x22, Plain},
    {SDL_SCANCODE_H, 0x23, Plain},
    {SDL_SCANCODE_J, 0x24, Plain},
    {SDL_SCANCODE_K, 0x25, Plain},
    {SDL_SCANCODE_L, 0x26, Plain},
    {SDL_SCANCODE_SEMICOLON, 0x27, Plain},
    {SDL_SCANCODE_APOSTROPHE, 0x28, Plain},
    {SDL_SCANCODE_GRAVE, 0x29, Plain},
    {SDL_SCANCODE_LSHIFT, 0x2A, Plain},
    {SDL_SCANCODE_BACKSLASH, 0x2B, Plain},
    {SDL_SCANCODE_NONUSHASH, 0x2B, Plain},
    {SDL_SCANCODE_Z, 0x2C, Plain},
    {SDL_SCANCODE_X, 0x2D, Plain},
    {SDL_SCANCODE_C, 0x2E, Plain},
    {SDL_SCANCODE_V, 0x2F, Plain},
    {SDL_SCANCODE_B, 0x30, Plain},
    {SDL_SCANCODE_N, 0x31, Plain},
    {SDL_SCANCODE_M, 0x32, Plain},
    {SDL_SCANCODE_COMMA, 0x33, Plain},
    {SDL_SCANCODE_PERIOD, 0x34, Plain},
    {SDL_SCANCODE_SLASH, 0x35, Plain},
    {SDL_SCANCODE_RSHIFT, 0x36, Plain},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, Plain},
    {SDL_SCANCODE_LALT, 0x38, Plain},
    {SDL_SCANCODE_SPACE, 0x39, Plain},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, Plain},
    {SDL_SCANCODE_F1, 0x3B, Plain},
    {SDL_SCANCODE_F2, 0x3C, Plain},
    {SDL_SCANCODE_F3, 0x3D, Plain},
    {SDL_SCANCODE_F4, 0x3E, Plain},
    {SDL_SCANCODE_F5, 0x3F, Plain},
    {SDL_SCANCODE_F6, 0x40, Plain},
    {SDL_SCANCODE_F7, 0x41, Plain},
    {SDL_SCANCODE_F8, 0x42, Plain},
    {SDL_SCANCODE_F9, 0x43, Plain},
    {SDL_SCANCODE_F10, 0x44, Plain},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, Plain},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, Plain},
    {SDL_SCANCODE_KP_7, 0x47, Plain},
    {SDL_SCANCODE_KP_8, 0x48, Plain},
    {SDL_SCANCODE_KP_9, 0x49, Plain},
    {SDL_SCANCODE_KP_MINUS, 0x4A, Plain},
    {SDL_SCANCODE_KP_4, 0x4B, Plain},
    {SDL_SCANCODE_KP_5, 0x4C, Plain},
    {SDL_SCANCODE_KP_6, 0x4D, Plain},
    {SDL_SCANCODE_KP_PLUS, 0x4E, Plain},
    {SDL_SCANCODE_KP_1, 0x4F, Plain},
    {SDL_SCANCODE_KP_2, 0x50, Plain},
    {SDL_SCANCODE_KP_3, 0x51, Plain},
    {SDL_SCANCODE_KP_0, 0x52, Plain},
    {SDL_SCANCODE_KP_PERIOD, 0x53, Plain},
    {SDL_SCANCODE_SYSREQ, 0x54, Plain},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, Plain},
    {SDL_SCANCODE_F11, 0x57, Plain},
    {SDL_SCANCODE_F12, 0x58, Plain},
    {SDL_SCANCODE_KP_EQUALS, 0x59, Plain},
    {SDL_SCANCODE_F13, 0x64, Plain},
    {SDL_SCANCODE_F14, 0x65, Plain},
    {SDL_SCANCODE_F15, 0x66, Plain},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70, Plain},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73, Plain},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79, Plain},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B, Plain},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D, Plain},
    {SDL_SCANCODE_KP_COMMA, 0x7E, Plain},
    {SDL_SCANCODE_LANG2, 0xF1, PressOnly},
    {SDL_SCANCODE_LANG1, 0xF2, PressOnly},
    {SDL_SCANCODE_AUDIOPREV, 0x10, Extended},
    {SDL_SCANCODE_AUDIONEXT, 0x19, Extended},
    {SDL_SCANCODE_KP_ENTER, 0x1C, Extended},
    {SDL_SCANCODE_RCTRL, 0x1D, Extended},
    {SDL_SCANCODE_AUDIOMUTE, 0x20, Extended},
    {SDL_SCANCODE_CALCULATOR, 0x21, Extended},
    {SDL_SCANCODE_AUDIOPLAY, 0x22, Extended},
    {SDL_SCANCODE_AUDIOSTOP, 0x24, Extended},
    {SDL_SCANCODE_VOLUMEDOWN, 0x2E, Extended},
    {SDL_SCANCODE_VOLUMEUP, 0x30, Extended},
    {SDL_SCANCODE_AC_HOME, 0x32, Extended},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, Extended},
    {SDL_SCANCODE_RALT, 0x38, Extended},
    {SDL_SCANCODE_HOME, 0x47, Extended},
    {SDL_SCANCODE_UP, 0x48, Extended},
    {SDL_SCANCODE_PAGEUP, 0x49, Extended},
    {SDL_SCANCODE_LEFT, 0x4B, Extended},
    {SDL_SCANCODE_RIGHT, 0x4D, Extended},
    {SDL_SCANCODE_END, 0x4F, Extended},
    {SDL_SCANCODE_DOWN, 0x50, Extended},
    {SDL_SCANCODE_PAGEDOWN, 0x51, Extended},
    {SDL_SCANCODE_INSERT, 0x52, Extended},
    {SDL_SCANCODE_DELETE, 0x53, Extended},
    {SDL_SCANCODE_LGUI, 0x5B, Extended},
    {SDL_SCANCODE_RGUI, 0x5C, Extended},
    {SDL_SCANCODE_APPLICATION, 0x5D, Extended},
    {SDL_SCANCODE_POWER, 0x5E, Extended},
    {SDL_SCANCODE_SLEEP, 0x5F, Extended},
});

const KeyCode* Find(SDL_Scancode scancode) {
  for (const KeyCode& key : kKeyCodes) {
    if (key.scancode == scancode) return &key;
  }
  return nullptr;
}

ScanBytes PauseKey(KeyAction action, KeyModifiers held) {
  ScanBytes out;
  // The keyboard sends the whole sequence at the press and has no typematic for this key.
  if (action != KeyAction::Press) return out;
  if (held.ctrl) {
    for (const std::uint8_t b : {0xE0, 0x46, 0xE0, 0xC6}) out.Add(b);
  } else {
    for (const std::uint8_t b : {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}) out.Add(b);
  }
  return out;
}

ScanBytes PrintScreenKey(KeyAction action, KeyModifiers held) {
  ScanBytes out;
  const bool release = action == KeyAction::Release;
  if (held.alt) {
    out.Add(release ? 0xD4 : 0x54);
  } else if (held.shift || held.ctrl) {
    out.Add(kExtended);
    out.Add(release ? 0xB7 : 0x37);
  } else if (release) {
    for (const std::uint8_t b : {0xE0, 0xB7, 0xE0, 0xAA}) out.Add(b);
  } else {
    for (const std::uint8_t b : {0xE0, 0x2A, 0xE0, 0x37}) out.Add(b);
  }
  return out;
}

}  // namespace

ScanBytes ScanBytesForSdlKey(SDL_Scancode code, KeyAction action, KeyModifiers held) {
  if (code == SDL_SCANCODE_PAUSE) return PauseKey(action, held);
  if (code == SDL_SCANCODE_PRINTSCREEN) return PrintScreenKey(action, held);
  ScanBytes out;
  const KeyCode* key = Find(code);
  if (key == nullptr) return out;
  const bool release = action == KeyAction::Release;
  switch (key->kind) {
    case PressOnly:
      if (action == KeyAction::Press) out.Add(key->make);
      break;
    case Extended:
      out.Add(kExtended);
      out.Add(release ? static_cast<std::uint8_t>(key->make | kBreakBit) : key->make);
      break;
    case Plain:
      out.Add(release ? static_cast<std::uint8_t>(key->make | kBreakBit) : key->make);
      break;
  }
  return out;
}

}  // namespace platform::sdl
