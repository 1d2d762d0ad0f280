/*
 * Turns key events and typed key names into scan-code set 1 bytes, all from the single table
 * kPcKeys. A caller first finds a row by SDL scancode or browser code, then ScanBytesForPcKey
 * turns that row, the action and the held modifiers into the bytes of one event. ScanBytesForKey
 * does both steps itself for a name, making a whole press with its modifiers around it. Nothing
 * here remembers which keys are down, so the caller has to say which modifiers are held.
 * QueueScanBytes is the last step and passes finished bytes on.
 */
#include "hosts/common/pc_keys.hpp"

#include "pc/host_view.hpp"

namespace hosts {

namespace {

constexpr std::uint8_t kExtended = pc::scan_codes::kExtendedPrefix;
using pc::scan_codes::kBreakBit;

using enum PcKeyKind;

// US layout positions; the ISO and Korean keys where a PC keyboard has them. The SDL column
// is SDL2's scancode number (the USB usage for the keys of the keyboard page), named after
// each row.
// clang-format off
constexpr auto kPcKeys = std::to_array<PcKey>({
    {"Escape", "Esc", 41, 0x01, Plain},  // ESCAPE
    {"Digit1", "1", 30, 0x02, Plain},  // 1
    {"Digit2", "2", 31, 0x03, Plain},  // 2
    {"Digit3", "3", 32, 0x04, Plain},  // 3
    {"Digit4", "4", 33, 0x05, Plain},  // 4
    {"Digit5", "5", 34, 0x06, Plain},  // 5
    {"Digit6", "6", 35, 0x07, Plain},  // 6
    {"Digit7", "7", 36, 0x08, Plain},  // 7
    {"Digit8", "8", 37, 0x09, Plain},  // 8
    {"Digit9", "9", 38, 0x0A, Plain},  // 9
    {"Digit0", "0", 39, 0x0B, Plain},  // 0
    {"Minus", "Minus", 45, 0x0C, Plain},  // MINUS
    {"Equal", "Equals", 46, 0x0D, Plain},  // EQUALS
    {"Backspace", "Backspace", 42, 0x0E, Plain},  // BACKSPACE
    {"Tab", "Tab", 43, 0x0F, Plain},  // TAB
    {"KeyQ", "q", 20, 0x10, Plain},  // Q
    {"KeyW", "w", 26, 0x11, Plain},  // W
    {"KeyE", "e", 8, 0x12, Plain},  // E
    {"KeyR", "r", 21, 0x13, Plain},  // R
    {"KeyT", "t", 23, 0x14, Plain},  // T
    {"KeyY", "y", 28, 0x15, Plain},  // Y
    {"KeyU", "u", 24, 0x16, Plain},  // U
    {"KeyI", "i", 12, 0x17, Plain},  // I
    {"KeyO", "o", 18, 0x18, Plain},  // O
    {"KeyP", "p", 19, 0x19, Plain},  // P
    {"BracketLeft", "", 47, 0x1A, Plain},  // LEFTBRACKET
    {"BracketRight", "", 48, 0x1B, Plain},  // RIGHTBRACKET
    {"Enter", "Enter", 40, 0x1C, Plain},  // RETURN
    {"ControlLeft", "", 224, 0x1D, Plain},  // LCTRL
    {"KeyA", "a", 4, 0x1E, Plain},  // A
    {"KeyS", "s", 22, 0x1F, Plain},  // S
    {"KeyD", "d", 7, 0x20, Plain},  // D
    {"KeyF", "f", 9, 0x21, Plain},  // F
    {"KeyG", "g", 10, 0x22, Plain},  // G
    {"KeyH", "h", 11, 0x23, Plain},  // H
    {"KeyJ", "j", 13, 0x24, Plain},  // J
    {"KeyK", "k", 14, 0x25, Plain},  // K
    {"KeyL", "l", 15, 0x26, Plain},  // L
    {"Semicolon", "Semicolon", 51, 0x27, Plain},  // SEMICOLON
    {"Quote", "", 52, 0x28, Plain},  // APOSTROPHE
    {"Backquote", "Backquote", 53, 0x29, Plain},  // GRAVE
    {"ShiftLeft", "", 225, 0x2A, Plain},  // LSHIFT
    {"Backslash", "Backslash", 49, 0x2B, Plain},  // BACKSLASH
    {"", "", 50, 0x2B, Plain},  // NONUSHASH
    {"KeyZ", "z", 29, 0x2C, Plain},  // Z
    {"KeyX", "x", 27, 0x2D, Plain},  // X
    {"KeyC", "c", 6, 0x2E, Plain},  // C
    {"KeyV", "v", 25, 0x2F, Plain},  // V
    {"KeyB", "b", 5, 0x30, Plain},  // B
    {"KeyN", "n", 17, 0x31, Plain},  // N
    {"KeyM", "m", 16, 0x32, Plain},  // M
    {"Comma", "Comma", 54, 0x33, Plain},  // COMMA
    {"Period", "Period", 55, 0x34, Plain},  // PERIOD
    {"Slash", "Slash", 56, 0x35, Plain},  // SLASH
    {"ShiftRight", "", 229, 0x36, Plain},  // RSHIFT
    {"NumpadMultiply", "Keypad*", 85, 0x37, Plain},  // KP_MULTIPLY
    {"AltLeft", "", 226, 0x38, Plain},  // LALT
    {"Space", "Space", 44, 0x39, Plain},  // SPACE
    {"CapsLock", "", 57, 0x3A, Plain},  // CAPSLOCK
    {"F1", "F1", 58, 0x3B, Plain},  // F1
    {"F2", "F2", 59, 0x3C, Plain},  // F2
    {"F3", "F3", 60, 0x3D, Plain},  // F3
    {"F4", "F4", 61, 0x3E, Plain},  // F4
    {"F5", "F5", 62, 0x3F, Plain},  // F5
    {"F6", "F6", 63, 0x40, Plain},  // F6
    {"F7", "F7", 64, 0x41, Plain},  // F7
    {"F8", "F8", 65, 0x42, Plain},  // F8
    {"F9", "F9", 66, 0x43, Plain},  // F9
    {"F10", "F10", 67, 0x44, Plain},  // F10
    {"NumLock", "NumLock", 83, 0x45, Plain},  // NUMLOCKCLEAR
    {"ScrollLock", "", 71, 0x46, Plain},  // SCROLLLOCK
    {"Numpad7", "Keypad7", 95, 0x47, Plain},  // KP_7
    {"Numpad8", "Keypad8", 96, 0x48, Plain},  // KP_8
    {"Numpad9", "Keypad9", 97, 0x49, Plain},  // KP_9
    {"NumpadSubtract", "Keypad-", 86, 0x4A, Plain},  // KP_MINUS
    {"Numpad4", "Keypad4", 92, 0x4B, Plain},  // KP_4
    {"Numpad5", "Keypad5", 93, 0x4C, Plain},  // KP_5
    {"Numpad6", "Keypad6", 94, 0x4D, Plain},  // KP_6
    {"NumpadAdd", "Keypad+", 87, 0x4E, Plain},  // KP_PLUS
    {"Numpad1", "Keypad1", 89, 0x4F, Plain},  // KP_1
    {"Numpad2", "Keypad2", 90, 0x50, Plain},  // KP_2
    {"Numpad3", "Keypad3", 91, 0x51, Plain},  // KP_3
    {"Numpad0", "Keypad0", 98, 0x52, Plain},  // KP_0
    {"NumpadDecimal", "Keypad.", 99, 0x53, Plain},  // KP_PERIOD
    {"", "", 154, 0x54, Plain},  // SYSREQ
    {"IntlBackslash", "", 100, 0x56, Plain},  // NONUSBACKSLASH
    {"F11", "F11", 68, 0x57, Plain},  // F11
    {"F12", "F12", 69, 0x58, Plain},  // F12
    {"NumpadEqual", "", 103, 0x59, Plain},  // KP_EQUALS
    {"F13", "", 104, 0x64, Plain},  // F13
    {"F14", "", 105, 0x65, Plain},  // F14
    {"F15", "", 106, 0x66, Plain},  // F15
    {"KanaMode", "", 136, 0x70, Plain},  // INTERNATIONAL2
    {"IntlRo", "", 135, 0x73, Plain},  // INTERNATIONAL1
    {"Convert", "", 138, 0x79, Plain},  // INTERNATIONAL4
    {"NonConvert", "", 139, 0x7B, Plain},  // INTERNATIONAL5
    {"IntlYen", "", 137, 0x7D, Plain},  // INTERNATIONAL3
    {"NumpadComma", "", 133, 0x7E, Plain},  // KP_COMMA
    {"Lang2", "", 145, 0xF1, PressOnly},  // LANG2
    {"Lang1", "", 144, 0xF2, PressOnly},  // LANG1
    {"MediaTrackPrevious", "", 259, 0x10, Extended},  // AUDIOPREV
    {"MediaTrackNext", "", 258, 0x19, Extended},  // AUDIONEXT
    {"NumpadEnter", "KeypadEnter", 88, 0x1C, Extended},  // KP_ENTER
    {"ControlRight", "", 228, 0x1D, Extended},  // RCTRL
    {"AudioVolumeMute", "", 262, 0x20, Extended},  // AUDIOMUTE
    {"LaunchApp2", "", 266, 0x21, Extended},  // CALCULATOR
    {"MediaPlayPause", "", 261, 0x22, Extended},  // AUDIOPLAY
    {"MediaStop", "", 260, 0x24, Extended},  // AUDIOSTOP
    {"AudioVolumeDown", "", 129, 0x2E, Extended},  // VOLUMEDOWN
    {"AudioVolumeUp", "", 128, 0x30, Extended},  // VOLUMEUP
    {"BrowserHome", "", 269, 0x32, Extended},  // AC_HOME
    {"NumpadDivide", "Keypad/", 84, 0x35, Extended},  // KP_DIVIDE
    {"AltRight", "", 230, 0x38, Extended},  // RALT
    {"Home", "Home", 74, 0x47, Extended},  // HOME
    {"ArrowUp", "Up", 82, 0x48, Extended},  // UP
    {"PageUp", "PageUp", 75, 0x49, Extended},  // PAGEUP
    {"ArrowLeft", "Left", 80, 0x4B, Extended},  // LEFT
    {"ArrowRight", "Right", 79, 0x4D, Extended},  // RIGHT
    {"End", "End", 77, 0x4F, Extended},  // END
    {"ArrowDown", "Down", 81, 0x50, Extended},  // DOWN
    {"PageDown", "PageDown", 78, 0x51, Extended},  // PAGEDOWN
    {"Insert", "Insert", 73, 0x52, Extended},  // INSERT
    {"Delete", "Delete", 76, 0x53, Extended},  // DELETE
    {"MetaLeft", "", 227, 0x5B, Extended},  // LGUI
    {"MetaRight", "", 231, 0x5C, Extended},  // RGUI
    {"ContextMenu", "", 101, 0x5D, Extended},  // APPLICATION
    {"Power", "", 102, 0x5E, Extended},  // POWER
    {"Sleep", "", 282, 0x5F, Extended},  // SLEEP
    {"Pause", "Pause", 72, 0x00, Pause},  // PAUSE
    {"PrintScreen", "", 70, 0x00, PrintScreen},  // PRINTSCREEN
});
// clang-format on

ScanBytes PauseKey(KeyAction action, KeyModifiers held) {
  // Stays empty for a repeat or a release, so a count of 0 is a normal result meaning nothing to
  // send. The six bytes of the plain Pause sequence fill ScanBytes to its end; a longer sequence
  // would need a larger array there.
  ScanBytes out;
  // The keyboard sends the whole sequence at the press and has no typematic for this key.
  if (action != KeyAction::Press) return out;
  // Only Ctrl matters to this key; Alt and Shift leave the sequence as it is.
  if (held.ctrl) {
    for (const std::uint8_t b : pc::scan_codes::kBreakSequence) out.Add(b);
  } else {
    for (const std::uint8_t b : pc::scan_codes::kPauseSequence) out.Add(b);
  }
  return out;
}

// The form follows the modifiers held at this event, not those at the press: if Alt goes up before
// Print Screen does, the release comes out in the form without Alt. A repeat counts as a press and
// gives the press bytes again.
ScanBytes PrintScreenKey(KeyAction action, KeyModifiers held) {
  ScanBytes out;
  const bool release = action == KeyAction::Release;
  // Tested first, so Alt together with Ctrl or Shift still gives SysRq: 54h on press, D4h on
  // release.
  if (held.alt) {
    out.Add(release ? pc::scan_codes::Released(pc::scan_codes::kSysRq) : pc::scan_codes::kSysRq);
  } else if (held.shift || held.ctrl) {
    out.Add(kExtended);
    out.Add(release ? pc::scan_codes::Released(pc::scan_codes::kPrintScreen)
                    : pc::scan_codes::kPrintScreen);
  } else {
    const auto& sequence =
        release ? pc::scan_codes::kPrintScreenRelease : pc::scan_codes::kPrintScreenPress;
    for (const std::uint8_t b : sequence) out.Add(b);
  }
  return out;
}

// Compares the whole name, case included: "a" finds KeyA, "A" finds nothing. The pointer leads
// into kPcKeys, so it stays valid for the whole run.
const PcKey* PcKeyForScriptName(std::string_view name) {
  if (name == "Del") name = "Keypad.";  // the name Ctrl+Alt+Del has always been typed by
  // Keys a script cannot type have an empty script field, so an empty name would otherwise match
  // the first of them, BracketLeft.
  if (name.empty()) return nullptr;
  for (const PcKey& key : kPcKeys) {
    if (key.script == name) return &key;
  }
  return nullptr;
}

}  // namespace

std::span<const PcKey> PcKeys() {
  return kPcKeys;
}

// No row has scancode 0, SDL's unknown key, so that gives null. A make code does not lead back to
// a single scancode: 49 and 50 both give 2Bh.
const PcKey* PcKeyForSdlScancode(int scancode) {
  for (const PcKey& key : kPcKeys) {
    if (key.sdlScancode == scancode) return &key;
  }
  return nullptr;
}

const PcKey* PcKeyForCode(std::string_view code) {
  // Two rows have no browser name; without this test an empty code would match the first of them,
  // scancode 50.
  if (code.empty()) return nullptr;
  for (const PcKey& key : kPcKeys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

// A repeat takes the same path as a press unless the key's kind says otherwise. Up (48h, Extended)
// gives E0h 48h on press and on repeat, and E0h C8h on release.
ScanBytes ScanBytesForPcKey(const PcKey& key, KeyAction action, KeyModifiers held) {
  ScanBytes out;
  const bool release = action == KeyAction::Release;
  switch (key.kind) {
    case PcKeyKind::Pause:
      return PauseKey(action, held);
    case PcKeyKind::PrintScreen:
      return PrintScreenKey(action, held);
    case PcKeyKind::PressOnly:
      // These codes already have the top bit set, so a break code for F2h would be F2h again and
      // look like a second press. Repeats send nothing either.
      if (action == KeyAction::Press) out.Add(key.make);
      break;
    case PcKeyKind::Extended:
      // The prefix is all that separates these keys from the plain ones with the same code: 1Ch
      // alone is Enter, E0h 1Ch is the keypad's.
      out.Add(kExtended);
      out.Add(release ? static_cast<std::uint8_t>(key.make | kBreakBit) : key.make);
      break;
    case PcKeyKind::Plain:
      out.Add(release ? static_cast<std::uint8_t>(key.make | kBreakBit) : key.make);
      break;
  }
  return out;
}

}  // namespace hosts

namespace hosts {

std::optional<std::vector<std::uint8_t>> ScanBytesForKey(std::string_view name) {
  // Has to come before the modifiers are taken off: the Ctrl in the new name sets held.ctrl, which
  // makes PauseKey choose the Break sequence. Ctrl's own make and break codes still go around it.
  if (name == "Break" || name == "Ctrl+Break") name = "Ctrl+Pause";
  std::vector<std::uint8_t> modifiers;
  KeyModifiers held;
  // flag points to the member of KeyModifiers to set, so one loop serves all three modifiers.
  static constexpr struct {
    std::string_view prefix;
    std::uint8_t make;
    bool KeyModifiers::*flag;
  } kModifiers[] = {{"Ctrl+", pc::scan_codes::kCtrl, &KeyModifiers::ctrl},
                    {"Alt+", pc::scan_codes::kAlt, &KeyModifiers::alt},
                    {"Shift+", pc::scan_codes::kLeftShift, &KeyModifiers::shift}};
  // Runs until a whole pass removes nothing, so the modifiers may come in any order. "Alt+Ctrl+x"
  // loses "Alt+" in the first pass and "Ctrl+" in the second, and the third ends the loop. Their
  // make codes are kept in the order typed.
  for (bool more = true; more;) {
    more = false;
    for (const auto& modifier : kModifiers) {
      // A prefix with nothing after it is left in place: "Ctrl+" alone matches no row and ends as
      // nullopt.
      if (name.starts_with(modifier.prefix) && name.size() > modifier.prefix.size()) {
        modifiers.push_back(modifier.make);
        held.*modifier.flag = true;
        name.remove_prefix(modifier.prefix.size());
        more = true;
      }
    }
  }
  const PcKey* key = PcKeyForScriptName(name);
  if (key == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes(modifiers.begin(), modifiers.end());
  // Both events see the same modifiers, as these go down before the key and up after it. "Ctrl+c"
  // thus gives Ctrl's make code, 2Eh, AEh and Ctrl's break code.
  for (const KeyAction action : {KeyAction::Press, KeyAction::Release}) {
    const ScanBytes part = ScanBytesForPcKey(*key, action, held);
    // The array has six places whatever the key, so only the first count bytes are taken; for the
    // release of Pause that is none.
    bytes.insert(bytes.end(), part.bytes.begin(), part.bytes.begin() + part.count);
  }
  // The modifier pressed last is let go first: "Ctrl+Alt+Del" ends with Alt's break code, then
  // Ctrl's.
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
    bytes.push_back(pc::scan_codes::Released(*it));
  }
  return bytes;
}

// The order must be kept and other bytes kept out from between: an E0h prefix belongs to the byte
// right after it.
void QueueScanBytes(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) pc::QueueScanByte(b);
}

}  // namespace hosts
