// The real keyboard's SDL scancodes as set-1 bytes: make, break, E0h keys, auto-repeat, and
// the keys that send whole sequences (Pause, Break, Print Screen).
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "hosts/common/pc_keys.hpp"
#include "hosts/sdl/sdl_scancodes.hpp"

namespace {

using hosts::sdl::KeyAction;
using hosts::sdl::KeyModifiers;
using hosts::sdl::ScanBytesForSdlKey;

// ScanBytes carries an array with a count, and only the first count entries are meaningful.
// Copying just those gives an empty vector for a key that sends nothing, so it compares equal to a
// {} in the tables below. Leaving out held means that no modifier is down.
std::vector<std::uint8_t> Bytes(SDL_Scancode code, KeyAction action, KeyModifiers held = {}) {
  const hosts::sdl::ScanBytes bytes = ScanBytesForSdlKey(code, action, held);
  return std::vector<std::uint8_t>(bytes.bytes.begin(), bytes.bytes.begin() + bytes.count);
}

// The tests compare these strings instead of the vectors, so that a failure prints the bytes in
// hexadecimal: {0xE0, 0x1D} becomes "E0h 1Dh ". No bytes at all become "(none)", which keeps a
// silent key visible in the message.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) {
    // One byte takes four characters, such as "9Dh ", and the terminating zero, so eight are
    // enough.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02Xh ", b);
    text += buffer;
  }
  return text.empty() ? "(none)" : text;
}

// The bytes expected from one key with no modifier held. The two lists are written out separately
// so that the table does not depend on a rule, but where both are given the last byte of release
// is that of press plus 80h: 1Eh gives 9Eh, and E0h 1Dh gives E0h 9Dh with the prefix unchanged.
// An empty list says that nothing may be sent.
struct PressCase {
  SDL_Scancode code;
  std::vector<std::uint8_t> press;
  std::vector<std::uint8_t> release;
};

// Make and break codes as a PC/AT keyboard in scan-code set 1 sends them.
const std::vector<PressCase> kPressCases = {
    {SDL_SCANCODE_ESCAPE, {0x01}, {0x81}},
    {SDL_SCANCODE_1, {0x02}, {0x82}},
    {SDL_SCANCODE_0, {0x0B}, {0x8B}},
    {SDL_SCANCODE_Q, {0x10}, {0x90}},
    {SDL_SCANCODE_A, {0x1E}, {0x9E}},
    {SDL_SCANCODE_Z, {0x2C}, {0xAC}},
    {SDL_SCANCODE_N, {0x31}, {0xB1}},
    {SDL_SCANCODE_RETURN, {0x1C}, {0x9C}},
    {SDL_SCANCODE_SPACE, {0x39}, {0xB9}},
    {SDL_SCANCODE_LCTRL, {0x1D}, {0x9D}},
    {SDL_SCANCODE_LALT, {0x38}, {0xB8}},
    {SDL_SCANCODE_LSHIFT, {0x2A}, {0xAA}},
    {SDL_SCANCODE_RSHIFT, {0x36}, {0xB6}},
    {SDL_SCANCODE_F1, {0x3B}, {0xBB}},
    {SDL_SCANCODE_F10, {0x44}, {0xC4}},
    {SDL_SCANCODE_F11, {0x57}, {0xD7}},
    {SDL_SCANCODE_F12, {0x58}, {0xD8}},
    {SDL_SCANCODE_NUMLOCKCLEAR, {0x45}, {0xC5}},
    {SDL_SCANCODE_SCROLLLOCK, {0x46}, {0xC6}},
    {SDL_SCANCODE_KP_7, {0x47}, {0xC7}},
    {SDL_SCANCODE_KP_PERIOD, {0x53}, {0xD3}},
    {SDL_SCANCODE_KP_MULTIPLY, {0x37}, {0xB7}},
    {SDL_SCANCODE_NONUSBACKSLASH, {0x56}, {0xD6}},
    {SDL_SCANCODE_RCTRL, {0xE0, 0x1D}, {0xE0, 0x9D}},
    {SDL_SCANCODE_RALT, {0xE0, 0x38}, {0xE0, 0xB8}},
    {SDL_SCANCODE_KP_ENTER, {0xE0, 0x1C}, {0xE0, 0x9C}},
    {SDL_SCANCODE_KP_DIVIDE, {0xE0, 0x35}, {0xE0, 0xB5}},
    {SDL_SCANCODE_INSERT, {0xE0, 0x52}, {0xE0, 0xD2}},
    {SDL_SCANCODE_DELETE, {0xE0, 0x53}, {0xE0, 0xD3}},
    {SDL_SCANCODE_HOME, {0xE0, 0x47}, {0xE0, 0xC7}},
    {SDL_SCANCODE_END, {0xE0, 0x4F}, {0xE0, 0xCF}},
    {SDL_SCANCODE_PAGEUP, {0xE0, 0x49}, {0xE0, 0xC9}},
    {SDL_SCANCODE_PAGEDOWN, {0xE0, 0x51}, {0xE0, 0xD1}},
    {SDL_SCANCODE_UP, {0xE0, 0x48}, {0xE0, 0xC8}},
    {SDL_SCANCODE_DOWN, {0xE0, 0x50}, {0xE0, 0xD0}},
    {SDL_SCANCODE_LEFT, {0xE0, 0x4B}, {0xE0, 0xCB}},
    {SDL_SCANCODE_RIGHT, {0xE0, 0x4D}, {0xE0, 0xCD}},
    {SDL_SCANCODE_LGUI, {0xE0, 0x5B}, {0xE0, 0xDB}},
    {SDL_SCANCODE_APPLICATION, {0xE0, 0x5D}, {0xE0, 0xDD}},
    {SDL_SCANCODE_LANG1, {0xF2}, {}},
    {SDL_SCANCODE_LANG2, {0xF1}, {}},
    {SDL_SCANCODE_UNKNOWN, {}, {}},
    {SDL_SCANCODE_F24, {}, {}},
    {SDL_SCANCODE_KP_HEXADECIMAL, {}, {}},
};

// Each call passes the key and the action alone, so a release is looked up without a press before
// it. The checks are EXPECTs, so one wrong key does not hide the others, and the trace names the
// key that failed.
TEST(SdlScancodeTest, EachKeySendsItsMakeCodeOnPressAndItsBreakCodeOnRelease) {
  for (const PressCase& c : kPressCases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.code));
    EXPECT_EQ(Hex(Bytes(c.code, KeyAction::Press)), Hex(c.press));
    EXPECT_EQ(Hex(Bytes(c.code, KeyAction::Release)), Hex(c.release));
  }
}

TEST(SdlScancodeTest, AutoRepeatSendsTheMakeCodeAgain) {
  for (const PressCase& c : kPressCases) {
    // This leaves out the two LANG keys, which have a make code only, and the rows with no bytes
    // in either direction.
    if (c.release.empty()) continue;  // keys without a break code do not repeat either
    SCOPED_TRACE(SDL_GetScancodeName(c.code));
    EXPECT_EQ(Hex(Bytes(c.code, KeyAction::Repeat)), Hex(c.press));
  }
}

// The script key names of the headless host, written separately, as a second opinion on the
// same codes: a named press is its make code followed by its break code.
struct NamedCase {
  // Null for the letters that the test adds itself; their name is then worked out from code.
  const char* name;
  SDL_Scancode code;
};

// Only keys whose script name is a word stand here; the test adds letters and digits by counting
// through SDL's codes.
const std::vector<NamedCase> kNamedCases = {
    {"Esc", SDL_SCANCODE_ESCAPE},
    {"Enter", SDL_SCANCODE_RETURN},
    {"Space", SDL_SCANCODE_SPACE},
    {"Tab", SDL_SCANCODE_TAB},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"F1", SDL_SCANCODE_F1},
    {"F12", SDL_SCANCODE_F12},
    {"Up", SDL_SCANCODE_UP},
    {"Down", SDL_SCANCODE_DOWN},
    {"Left", SDL_SCANCODE_LEFT},
    {"Right", SDL_SCANCODE_RIGHT},
    {"Home", SDL_SCANCODE_HOME},
    {"End", SDL_SCANCODE_END},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"Insert", SDL_SCANCODE_INSERT},
    {"Delete", SDL_SCANCODE_DELETE},
    {"Minus", SDL_SCANCODE_MINUS},
    {"Equals", SDL_SCANCODE_EQUALS},
    {"Comma", SDL_SCANCODE_COMMA},
    {"Period", SDL_SCANCODE_PERIOD},
    {"Slash", SDL_SCANCODE_SLASH},
    {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"Backquote", SDL_SCANCODE_GRAVE},
};

TEST(SdlScancodeTest, PressAndReleaseMatchTheScriptKeysOfTheHeadlessHost) {
  std::vector<NamedCase> cases = kNamedCases;
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  // SDL numbers the letter keys in alphabetical order without gaps, so an offset from
  // SDL_SCANCODE_A is also an index into letters: i = 2 gives SDL_SCANCODE_C, and the name below
  // becomes "c" again.
  for (std::size_t i = 0; i < letters.size(); ++i) {
    cases.push_back({nullptr, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)});
  }
  for (const NamedCase& c : cases) {
    const std::string name =
        c.name != nullptr ? c.name : std::string(1, letters[c.code - SDL_SCANCODE_A]);
    SCOPED_TRACE(name);
    const auto named = hosts::ScanBytesForKey(name);
    // An ASSERT, because named is dereferenced below; a name the headless host does not know ends
    // the test here.
    ASSERT_TRUE(named.has_value());
    std::vector<std::uint8_t> typed = Bytes(c.code, KeyAction::Press);
    const std::vector<std::uint8_t> release = Bytes(c.code, KeyAction::Release);
    // The script side gives one list for the whole keystroke, so the release bytes go behind the
    // press bytes: Enter becomes 1Ch 9Ch.
    typed.insert(typed.end(), release.begin(), release.end());
    EXPECT_EQ(Hex(typed), Hex(*named));
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    // SDL's codes follow the key row, where 0 comes after 9, so 0 cannot be reached by counting
    // from 1 and needs its own case. The digit '3' gives SDL_SCANCODE_1 + 2.
    const SDL_Scancode code =
        digit == '0' ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - '1');
    std::vector<std::uint8_t> typed = Bytes(code, KeyAction::Press);
    // A digit's break code is a single byte. With at(0), a release that sends nothing throws and
    // fails the test, where [0] would read past the end.
    typed.push_back(Bytes(code, KeyAction::Release).at(0));
    EXPECT_EQ(Hex(typed), Hex(*hosts::ScanBytesForKey(std::string(1, digit)))) << digit;
  }
}

// One event on a key whose bytes depend on the action or on the modifiers. The rows fill held in
// the order Ctrl, Alt, Shift, so {false, true, false} is Alt alone; what is only the text shown on
// failure.
struct SequenceCase {
  const char* what;
  SDL_Scancode code;
  KeyAction action;
  KeyModifiers held;
  std::vector<std::uint8_t> bytes;
};

// Pause sends its make and break bytes together when pressed, so its repeat and release rows
// expect nothing, with or without Ctrl. Print Screen wraps its code in a shift code and undoes the
// two in reverse: E0h 2Ah E0h 37h on press, E0h B7h E0h AAh on release. With Shift held the
// wrapping is absent, and with Alt held a single byte replaces it all. The last two rows check
// that modifiers leave ordinary keys alone.
const std::vector<SequenceCase> kSequenceCases = {
    {"Pause pressed",
     SDL_SCANCODE_PAUSE,
     KeyAction::Press,
     {},
     {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
    {"Pause held (SDL repeats it)", SDL_SCANCODE_PAUSE, KeyAction::Repeat, {}, {}},
    {"Pause released", SDL_SCANCODE_PAUSE, KeyAction::Release, {}, {}},
    {"Ctrl+Pause pressed",
     SDL_SCANCODE_PAUSE,
     KeyAction::Press,
     {true, false, false},
     {0xE0, 0x46, 0xE0, 0xC6}},
    {"Ctrl+Pause held", SDL_SCANCODE_PAUSE, KeyAction::Repeat, {true, false, false}, {}},
    {"Ctrl+Pause released", SDL_SCANCODE_PAUSE, KeyAction::Release, {true, false, false}, {}},
    {"Print Screen pressed",
     SDL_SCANCODE_PRINTSCREEN,
     KeyAction::Press,
     {},
     {0xE0, 0x2A, 0xE0, 0x37}},
    {"Print Screen released",
     SDL_SCANCODE_PRINTSCREEN,
     KeyAction::Release,
     {},
     {0xE0, 0xB7, 0xE0, 0xAA}},
    {"Shift+Print Screen",
     SDL_SCANCODE_PRINTSCREEN,
     KeyAction::Press,
     {false, false, true},
     {0xE0, 0x37}},
    {"Alt+Print Screen (SysRq)",
     SDL_SCANCODE_PRINTSCREEN,
     KeyAction::Press,
     {false, true, false},
     {0x54}},
    {"Alt+Print Screen released",
     SDL_SCANCODE_PRINTSCREEN,
     KeyAction::Release,
     {false, true, false},
     {0xD4}},
    {"Ctrl held does not change a letter",
     SDL_SCANCODE_C,
     KeyAction::Press,
     {true, false, false},
     {0x2E}},
    {"Ctrl+Alt held does not change Delete",
     SDL_SCANCODE_DELETE,
     KeyAction::Press,
     {true, true, false},
     {0xE0, 0x53}},
};

TEST(SdlScancodeTest, SequenceKeysSendWhatAPcKeyboardSends) {
  for (const SequenceCase& c : kSequenceCases) {
    EXPECT_EQ(Hex(Bytes(c.code, c.action, c.held)), Hex(c.bytes)) << c.what;
  }
}

// Where the tables look at single events, this joins six of them, so the order of the bytes counts
// too: 1Dh 38h 53h, then D3h B8h 9Dh, as the keys are let go in reverse.
TEST(SdlScancodeTest, CtrlAltDeleteArrivesAsTheBytesOfTheScriptKey) {
  // What the keyboard sends for the three keys pressed and let go in order.
  const KeyModifiers ctrl{true, false, false};
  const KeyModifiers ctrlAlt{true, true, false};
  std::vector<std::uint8_t> typed;
  // The Del here is the one on the keypad, whose code 53h has no prefix; SDL_SCANCODE_DELETE would
  // add an E0h before both of its bytes. In these steps a key being pressed is not yet in held,
  // while one being released still is.
  for (const auto& [code, action, held] :
       std::vector<std::tuple<SDL_Scancode, KeyAction, KeyModifiers>>{
           {SDL_SCANCODE_LCTRL, KeyAction::Press, {}},
           {SDL_SCANCODE_LALT, KeyAction::Press, ctrl},
           {SDL_SCANCODE_KP_PERIOD, KeyAction::Press, ctrlAlt},
           {SDL_SCANCODE_KP_PERIOD, KeyAction::Release, ctrlAlt},
           {SDL_SCANCODE_LALT, KeyAction::Release, ctrlAlt},
           {SDL_SCANCODE_LCTRL, KeyAction::Release, ctrl}}) {
    const std::vector<std::uint8_t> bytes = Bytes(code, action, held);
    typed.insert(typed.end(), bytes.begin(), bytes.end());
  }
  EXPECT_EQ(Hex(typed), Hex(*hosts::ScanBytesForKey("Ctrl+Alt+Del")));
}

}  // namespace
