// Keys by name, as the tour's script and tests type them, and their PC scan-code set 1 bytes.
//
// Names: "0".."9", "a".."z", "Esc", "Enter", "Space", "Tab", "Backspace", "F1".."F12", "Up",
// "Down", "Left", "Right", "Home", "End", "PageUp", "PageDown", "Insert", "Delete", "Pause",
// "Break", "NumLock", "Keypad0".."Keypad9", "Keypad.", "Keypad+", "Keypad-", "Keypad*",
// "Keypad/", "KeypadEnter", "Alt+<key>", "Ctrl+<key>", "Shift+<key>", "Ctrl+Alt+Del". A press is
// the modifiers' make codes, the key's make and break codes, the modifiers' break codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hosts {

std::optional<std::vector<std::uint8_t>> ScanBytesForKey(std::string_view name);

}  // namespace hosts
