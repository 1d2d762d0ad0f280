/*
 * Turns a key name from a script, such as "Ctrl+Alt+Delete", into the set-1 bytes of a whole
 * keystroke, press and release. ScanBytesForKey first answers the Pause and Break names, which
 * have fixed sequences, then strips modifier prefixes and has Find look up what remains. An
 * unknown name gives nothing at all, never part of a keystroke.
 */
#include "hosts/common/key_names.hpp"

#include <array>
#include <string>

#include "pc/host_view.hpp"

namespace hosts {

namespace {

// A make code alone does not tell the key: 48h is Keypad8 as it stands and Up with the prefix, so
// both fields are needed.
struct NamedKey {
  std::string_view name;
  bool extended;  // sent with the E0h prefix
  std::uint8_t make;
};

// Set-1 make codes of the keys a script can name.
constexpr std::array<NamedKey, 53> kKeys = {{
    {"Esc", false, 0x01},        {"Backspace", false, 0x0E}, {"Tab", false, 0x0F},
    {"Enter", false, 0x1C},      {"Space", false, 0x39},     {"F1", false, 0x3B},
    {"F2", false, 0x3C},         {"F3", false, 0x3D},        {"F4", false, 0x3E},
    {"F5", false, 0x3F},         {"F6", false, 0x40},        {"F7", false, 0x41},
    {"F8", false, 0x42},         {"F9", false, 0x43},        {"F10", false, 0x44},
    {"F11", false, 0x57},        {"F12", false, 0x58},       {"Up", true, 0x48},
    {"Down", true, 0x50},        {"Left", true, 0x4B},       {"Right", true, 0x4D},
    {"Home", true, 0x47},        {"End", true, 0x4F},        {"PageUp", true, 0x49},
    {"PageDown", true, 0x51},    {"Insert", true, 0x52},     {"Delete", true, 0x53},
    {"Del", false, 0x53},        {"Minus", false, 0x0C},     {"Equals", false, 0x0D},
    {"Comma", false, 0x33},      {"Period", false, 0x34},    {"Slash", false, 0x35},
    {"Semicolon", false, 0x27},  {"Backslash", false, 0x2B}, {"Backquote", false, 0x29},
    {"NumLock", false, 0x45},    {"Keypad7", false, 0x47},   {"Keypad8", false, 0x48},
    {"Keypad9", false, 0x49},    {"Keypad-", false, 0x4A},   {"Keypad4", false, 0x4B},
    {"Keypad5", false, 0x4C},    {"Keypad6", false, 0x4D},   {"Keypad+", false, 0x4E},
    {"Keypad1", false, 0x4F},    {"Keypad2", false, 0x50},   {"Keypad3", false, 0x51},
    {"Keypad0", false, 0x52},    {"Keypad.", false, 0x53},   {"Keypad*", false, 0x37},
    {"KeypadEnter", true, 0x1C}, {"Keypad/", true, 0x35},
}};

// Row by row, the letter and digit keys' make codes.
constexpr std::string_view kLetters = "qwertyuiop";  // 10h..19h
constexpr std::string_view kLetters2 = "asdfghjkl";  // 1Eh..26h
constexpr std::string_view kLetters3 = "zxcvbnm";    // 2Ch..32h
// The 0 comes last because its code follows that of 9; the order of these strings is what gives
// the codes.
constexpr std::string_view kDigits = "1234567890";   // 02h..0Bh

using pc::scan_codes::kAlt;
using pc::scan_codes::kCtrl;
using pc::scan_codes::kLeftShift;

// Single characters are found by their place in a row, whose codes run on without gaps: "3" is at
// 2, so 02h + 2 = 04h, and "r" is at 3, so 10h + 3 = 13h. Only lower-case letters match; "A" or
// "-" falls through to the table and finds nothing, so a capital is written "Shift+a" and the dash
// "Minus".
std::optional<NamedKey> Find(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (auto p = kDigits.find(c); p != std::string_view::npos) {
      return NamedKey{name, false, static_cast<std::uint8_t>(0x02 + p)};
    }
    if (auto p = kLetters.find(c); p != std::string_view::npos) {
      return NamedKey{name, false, static_cast<std::uint8_t>(0x10 + p)};
    }
    if (auto p = kLetters2.find(c); p != std::string_view::npos) {
      return NamedKey{name, false, static_cast<std::uint8_t>(0x1E + p)};
    }
    if (auto p = kLetters3.find(c); p != std::string_view::npos) {
      return NamedKey{name, false, static_cast<std::uint8_t>(0x2C + p)};
    }
  }
  for (const NamedKey& key : kKeys) {
    if (key.name == name) return key;
  }
  return std::nullopt;
}

void Press(std::vector<std::uint8_t>& bytes, const NamedKey& key, bool release) {
  // The prefix goes before the release code as well as the make code: "Up" gives E0 48, then E0
  // C8.
  if (key.extended) bytes.push_back(pc::scan_codes::kExtendedPrefix);
  bytes.push_back(release ? pc::scan_codes::Released(key.make) : key.make);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ScanBytesForKey(std::string_view name) {
  // Returned as it is, with no release added. Only this exact name gets here, so "Shift+Pause"
  // ends in Find and is refused.
  if (name == "Pause") {
    return std::vector<std::uint8_t>(pc::scan_codes::kPauseSequence.begin(),
                                     pc::scan_codes::kPauseSequence.end());
  }
  if (name == "Break" || name == "Ctrl+Pause" || name == "Ctrl+Break") {
    // Ctrl is held around the sequence even for a plain "Break", so all three names give the same
    // bytes.
    std::vector<std::uint8_t> bytes{kCtrl};
    bytes.insert(bytes.end(), pc::scan_codes::kBreakSequence.begin(),
                 pc::scan_codes::kBreakSequence.end());
    bytes.push_back(pc::scan_codes::Released(kCtrl));
    return bytes;
  }
  std::vector<std::uint8_t> modifiers;
  std::string_view rest = name;
  // Takes modifiers in whatever order they are written, and one written twice is pressed twice.
  for (;;) {
    // The size test leaves at least one character as the key's name: "Ctrl+" alone is not
    // stripped, and Find then refuses it.
    if (rest.starts_with("Ctrl+") && rest.size() > 5) {
      modifiers.push_back(kCtrl);
      rest.remove_prefix(5);
    } else if (rest.starts_with("Alt+") && rest.size() > 4) {
      modifiers.push_back(kAlt);
      rest.remove_prefix(4);
    } else if (rest.starts_with("Shift+") && rest.size() > 6) {
      modifiers.push_back(kLeftShift);
      rest.remove_prefix(6);
    } else {
      break;
    }
  }
  const std::optional<NamedKey> key = Find(rest);
  if (!key) return std::nullopt;
  std::vector<std::uint8_t> bytes(modifiers.begin(), modifiers.end());
  Press(bytes, *key, false);
  Press(bytes, *key, true);
  // Modifiers are let go in reverse, after the key, as a hand would do it: "Ctrl+Alt+Delete" is
  // Ctrl, Alt, E0 53, E0 D3, Alt released, Ctrl released. Without this step they would stay down
  // for the keys that follow.
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
    // A set-1 release is the make code with its top bit set.
    bytes.push_back(static_cast<std::uint8_t>(*it | 0x80));
  }
  return bytes;
}

}  // namespace hosts
