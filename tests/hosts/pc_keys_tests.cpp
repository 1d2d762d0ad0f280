// The one key table as the web host reads it: KeyboardEvent.code names to set-1 bytes, and
// each row reached the same way by its name and by its SDL scancode.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hosts/common/pc_keys.hpp"

namespace {

using hosts::KeyAction;
using hosts::KeyModifiers;

// Checks the key table from each way in: by web code name, by SDL scancode and by the script names
// the tour types. Bytes looks a name up, asks for the bytes of one action with the given modifiers
// held, and copies just the counted part of the result. An unknown name gives an empty list, the
// same as a key that sends nothing for that action, so the two can't be told apart here. Script
// names go through ScanBytesForKey instead, which returns press and release together and has no
// value for a name it does not know.
std::vector<std::uint8_t> Bytes(std::string_view code, KeyAction action, KeyModifiers held = {}) {
  const hosts::PcKey* key = hosts::PcKeyForCode(code);
  if (key == nullptr) return {};
  const hosts::ScanBytes bytes = hosts::ScanBytesForPcKey(*key, action, held);
  return std::vector<std::uint8_t>(bytes.bytes.begin(), bytes.bytes.begin() + bytes.count);
}

// An empty release means nothing is sent when the key goes up: Pause sends its whole sequence on
// the press. Otherwise a break code is the make code plus 0x80, so 0x1C becomes 0x9C, and an 0xE0
// prefix is sent again before it.
struct CodeCase {
  std::string_view code;
  std::vector<std::uint8_t> press;
  std::vector<std::uint8_t> release;
};

// Make and break codes as a PC/AT keyboard in scan-code set 1 sends them.
const std::vector<CodeCase> kCodeCases = {
    {"Escape", {0x01}, {0x81}},
    {"Digit1", {0x02}, {0x82}},
    {"Digit0", {0x0B}, {0x8B}},
    {"KeyQ", {0x10}, {0x90}},
    {"KeyM", {0x32}, {0xB2}},
    {"Enter", {0x1C}, {0x9C}},
    {"Space", {0x39}, {0xB9}},
    {"ControlLeft", {0x1D}, {0x9D}},
    {"AltLeft", {0x38}, {0xB8}},
    {"Quote", {0x28}, {0xA8}},
    {"Backquote", {0x29}, {0xA9}},
    {"IntlBackslash", {0x56}, {0xD6}},
    {"F11", {0x57}, {0xD7}},
    {"Numpad7", {0x47}, {0xC7}},
    {"NumpadDecimal", {0x53}, {0xD3}},
    {"NumpadEnter", {0xE0, 0x1C}, {0xE0, 0x9C}},
    {"ControlRight", {0xE0, 0x1D}, {0xE0, 0x9D}},
    {"AltRight", {0xE0, 0x38}, {0xE0, 0xB8}},
    {"ArrowUp", {0xE0, 0x48}, {0xE0, 0xC8}},
    {"Delete", {0xE0, 0x53}, {0xE0, 0xD3}},
    {"MetaLeft", {0xE0, 0x5B}, {0xE0, 0xDB}},
    {"Lang1", {0xF2}, {}},
    {"Lang2", {0xF1}, {}},
    {"PrintScreen", {0xE0, 0x2A, 0xE0, 0x37}, {0xE0, 0xB7, 0xE0, 0xAA}},
    {"Pause", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {}},
    {"Fn", {}, {}},
    {"", {}, {}},
};

TEST(PcKeysTest, EachCodeNameSendsItsPressAndReleaseBytes) {
  for (const CodeCase& c : kCodeCases) {
    EXPECT_EQ(Bytes(c.code, KeyAction::Press), c.press) << c.code;
    EXPECT_EQ(Bytes(c.code, KeyAction::Release), c.release) << c.code;
  }
}

// Inserting into the sets catches two rows that share a name or scancode. The lookups are compared
// by address, so they must return the very row being visited and not an equal one, which is why
// the loop takes each key by reference.
TEST(PcKeysTest, EveryRowIsFoundByItsNameAndByItsScancodeAlone) {
  std::set<std::string_view> codes;
  std::set<int> scancodes;
  for (const hosts::PcKey& key : hosts::PcKeys()) {
    EXPECT_TRUE(scancodes.insert(key.sdlScancode).second) << key.sdlScancode;
    EXPECT_EQ(hosts::PcKeyForSdlScancode(key.sdlScancode), &key) << key.sdlScancode;
    // A row may have no web name and is then reached by scancode alone; two such rows would
    // otherwise count as a duplicate name.
    if (key.code.empty()) continue;
    EXPECT_TRUE(codes.insert(key.code).second) << key.code;
    EXPECT_EQ(hosts::PcKeyForCode(key.code), &key) << key.code;
  }
}

// The web page presses the same keys the tour types; both must reach the kiosk alike.
TEST(PcKeysTest, APressAndReleaseByNameMatchTheTourKey) {
  const std::vector<std::pair<std::string_view, std::string_view>> same = {
      {"Digit3", "3"}, {"KeyA", "a"},         {"Escape", "Esc"},        {"Space", "Space"},
      {"F12", "F12"},  {"ArrowLeft", "Left"}, {"PageDown", "PageDown"},
  };
  for (const auto& [code, tourName] : same) {
    std::vector<std::uint8_t> both = Bytes(code, KeyAction::Press);
    const std::vector<std::uint8_t> release = Bytes(code, KeyAction::Release);
    // Joined to match the script form, which holds the press and release in one list: Escape gives
    // 0x01, then 0x81.
    both.insert(both.end(), release.begin(), release.end());
    EXPECT_EQ(hosts::ScanBytesForKey(tourName), both) << code;
  }
}

// Script names as the tour types them, with the bytes a PC/AT keyboard sends for each.
TEST(PcKeysTest, EachScriptNameTypesItsKeysBytes) {
  // In a chord the modifiers go down in the order written and come up in reverse: Ctrl+Alt+Del is
  // 0x1D, 0x38, 0x53, then 0xD3, 0xB8, 0x9D. Del there is the keypad's bare 0x53, while Delete
  // carries the 0xE0 prefix. Break brings its own Ctrl around the prefixed 0x46.
  const std::vector<std::pair<std::string_view, std::vector<std::uint8_t>>> cases = {
      {"Esc", {0x01, 0x81}},
      {"7", {0x08, 0x88}},
      {"z", {0x2C, 0xAC}},
      {"Equals", {0x0D, 0x8D}},
      {"Up", {0xE0, 0x48, 0xE0, 0xC8}},
      {"Delete", {0xE0, 0x53, 0xE0, 0xD3}},
      {"Keypad7", {0x47, 0xC7}},
      {"Keypad*", {0x37, 0xB7}},
      {"Keypad/", {0xE0, 0x35, 0xE0, 0xB5}},
      {"KeypadEnter", {0xE0, 0x1C, 0xE0, 0x9C}},
      {"Shift+a", {0x2A, 0x1E, 0x9E, 0xAA}},
      {"Ctrl+Alt+Del", {0x1D, 0x38, 0x53, 0xD3, 0xB8, 0x9D}},
      {"Pause", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
      {"Break", {0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D}},
  };
  for (const auto& [name, bytes] : cases) EXPECT_EQ(hosts::ScanBytesForKey(name), bytes) << name;
  // Web names such as Numpad7 and ArrowUp are not script names, a modifier needs a key after it,
  // and a capital letter has to be written as Shift+a. Each must give no value at all, not an
  // empty list.
  for (const std::string_view unknown : {"", "Ctrl+", "Numpad7", "ArrowUp", "PrintScreen", "A"}) {
    EXPECT_FALSE(hosts::ScanBytesForKey(unknown).has_value()) << unknown;
  }
}

TEST(PcKeysTest, CtrlPauseIsBreakAndAltPrintScreenIsSysRq) {
  // With Ctrl the key sends make and break together on the press, 0x46 and then 0xC6, each with
  // its prefix.
  EXPECT_EQ(Bytes("Pause", KeyAction::Press, {.ctrl = true}),
            (std::vector<std::uint8_t>{0xE0, 0x46, 0xE0, 0xC6}));
  // Alt replaces the whole prefixed sequence with the single byte 0x54, and the release must be
  // asked for with Alt still held to get the matching 0xD4.
  EXPECT_EQ(Bytes("PrintScreen", KeyAction::Press, {.alt = true}),
            (std::vector<std::uint8_t>{0x54}));
  EXPECT_EQ(Bytes("PrintScreen", KeyAction::Release, {.alt = true}),
            (std::vector<std::uint8_t>{0xD4}));
  // With Shift or Ctrl held the fake shift is left out.
  EXPECT_EQ(Bytes("PrintScreen", KeyAction::Press, {.shift = true}),
            (std::vector<std::uint8_t>{0xE0, 0x37}));
  // The release drops its half of the fake shift too, leaving out the 0xE0, 0xAA that ends the
  // plain release.
  EXPECT_EQ(Bytes("PrintScreen", KeyAction::Release, {.ctrl = true}),
            (std::vector<std::uint8_t>{0xE0, 0xB7}));
  // Holding Pause adds nothing after the press, so its sequence is sent once however long the key
  // is down.
  EXPECT_EQ(Bytes("Pause", KeyAction::Repeat), std::vector<std::uint8_t>{});
}

}  // namespace
