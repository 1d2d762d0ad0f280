#include "pc/bios/bios_keyboard.hpp"

#include <array>
#include <cstdio>

#include "events/events.hpp"
#include "pc/bios/bios_data.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/chips/scan_codes.hpp"
#include "pc/ports.hpp"
#include "pc/power_off.hpp"
#include "pc/publish.hpp"

namespace pc {

namespace bd = bios_data;

namespace {

// Set-1 bytes that the routine treats specially.
using scan_codes::kAlt;
using scan_codes::kCapsLock;
using scan_codes::kCtrl;
using scan_codes::kDelete;
using scan_codes::kExtendedPrefix;
using scan_codes::kKeypadInsert;
using scan_codes::kLeftShift;
using scan_codes::kNumLock;
using scan_codes::kPausePrefix;
using scan_codes::kRightShift;
using scan_codes::kScrollLock;
// 00h and FFh are the controller's error codes (an overrun, or a byte handed over in place of
// a prefix); the routine drops them with the two bytes of the key packet after them.
constexpr std::uint8_t kErrorCode = 0x00;
constexpr std::uint8_t kErrorCodeAlt = 0xFF;

// How a key's row is read: a letter's Caps Lock and a keypad key's Num Lock swap its plain
// and shifted words; a function key is the same with or without the E0h prefix.
enum class Key : std::uint8_t { Other, Letter, Keypad, Function };

// What each make code of set 1 stores in the buffer on the US layout, as scan code << 8 |
// character: plain, with Shift, with Ctrl, with Alt (Alt before Ctrl before Shift). 0000h
// stores nothing. Make codes past 58h store nothing.
struct KeyRow {
  std::uint16_t plain;
  std::uint16_t shifted;
  std::uint16_t ctrl;
  std::uint16_t alt;
  Key kind;
};

// clang-format off
constexpr std::array<KeyRow, 0x59> kKeys = {{
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 00h none
    {0x011B, 0x011B, 0x011B, 0x0100, Key::Other},  // 01h Esc
    {0x0231, 0x0221, 0x0000, 0x7800, Key::Other},  // 02h '1'
    {0x0332, 0x0340, 0x0000, 0x7900, Key::Other},  // 03h '2'
    {0x0433, 0x0423, 0x0000, 0x7A00, Key::Other},  // 04h '3'
    {0x0534, 0x0524, 0x0000, 0x7B00, Key::Other},  // 05h '4'
    {0x0635, 0x0625, 0x0000, 0x7C00, Key::Other},  // 06h '5'
    {0x0736, 0x075E, 0x0000, 0x7D00, Key::Other},  // 07h '6'
    {0x0837, 0x0826, 0x0000, 0x7E00, Key::Other},  // 08h '7'
    {0x0938, 0x092A, 0x0000, 0x7F00, Key::Other},  // 09h '8'
    {0x0A39, 0x0A28, 0x0000, 0x8000, Key::Other},  // 0Ah '9'
    {0x0B30, 0x0B29, 0x0000, 0x8100, Key::Other},  // 0Bh '0'
    {0x0C2D, 0x0C5F, 0x0000, 0x8200, Key::Other},  // 0Ch '-'
    {0x0D3D, 0x0D2B, 0x0000, 0x8300, Key::Other},  // 0Dh '='
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00, Key::Other},  // 0Eh Backspace
    {0x0F09, 0x0F00, 0x0000, 0x0F00, Key::Other},  // 0Fh Tab
    {0x1071, 0x1051, 0x1011, 0x1000, Key::Letter},  // 10h 'q'
    {0x1177, 0x1157, 0x1117, 0x1100, Key::Letter},  // 11h 'w'
    {0x1265, 0x1245, 0x1205, 0x1200, Key::Letter},  // 12h 'e'
    {0x1372, 0x1352, 0x1312, 0x1300, Key::Letter},  // 13h 'r'
    {0x1474, 0x1454, 0x1414, 0x1400, Key::Letter},  // 14h 't'
    {0x1579, 0x1559, 0x1519, 0x1500, Key::Letter},  // 15h 'y'
    {0x1675, 0x1655, 0x1615, 0x1600, Key::Letter},  // 16h 'u'
    {0x1769, 0x1749, 0x1709, 0x1700, Key::Letter},  // 17h 'i'
    {0x186F, 0x184F, 0x180F, 0x1800, Key::Letter},  // 18h 'o'
    {0x1970, 0x1950, 0x1910, 0x1900, Key::Letter},  // 19h 'p'
    {0x1A5B, 0x1A7B, 0x0000, 0x1A00, Key::Other},  // 1Ah '['
    {0x1B5D, 0x1B7D, 0x0000, 0x1B00, Key::Other},  // 1Bh ']'
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, Key::Other},  // 1Ch Enter
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 1Dh Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00, Key::Letter},  // 1Eh 'a'
    {0x1F73, 0x1F53, 0x1F13, 0x1F00, Key::Letter},  // 1Fh 's'
    {0x2064, 0x2044, 0x2004, 0x2000, Key::Letter},  // 20h 'd'
    {0x2166, 0x2146, 0x2106, 0x2100, Key::Letter},  // 21h 'f'
    {0x2267, 0x2247, 0x2207, 0x2200, Key::Letter},  // 22h 'g'
    {0x2368, 0x2348, 0x2308, 0x2300, Key::Letter},  // 23h 'h'
    {0x246A, 0x244A, 0x240A, 0x2400, Key::Letter},  // 24h 'j'
    {0x256B, 0x254B, 0x250B, 0x2500, Key::Letter},  // 25h 'k'
    {0x266C, 0x264C, 0x260C, 0x2600, Key::Letter},  // 26h 'l'
    {0x273B, 0x273A, 0x0000, 0x2700, Key::Other},  // 27h ';'
    {0x2827, 0x2822, 0x0000, 0x2800, Key::Other},  // 28h '\''
    {0x2960, 0x297E, 0x0000, 0x2900, Key::Other},  // 29h '`'
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 2Ah Left Shift
    {0x2B5C, 0x2B7C, 0x0000, 0x2B00, Key::Other},  // 2Bh '\\'
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00, Key::Letter},  // 2Ch 'z'
    {0x2D78, 0x2D58, 0x2D18, 0x2D00, Key::Letter},  // 2Dh 'x'
    {0x2E63, 0x2E43, 0x2E03, 0x2E00, Key::Letter},  // 2Eh 'c'
    {0x2F76, 0x2F56, 0x2F16, 0x2F00, Key::Letter},  // 2Fh 'v'
    {0x3062, 0x3042, 0x3002, 0x3000, Key::Letter},  // 30h 'b'
    {0x316E, 0x314E, 0x310E, 0x3100, Key::Letter},  // 31h 'n'
    {0x326D, 0x324D, 0x320D, 0x3200, Key::Letter},  // 32h 'm'
    {0x332C, 0x333C, 0x0000, 0x3300, Key::Other},  // 33h ','
    {0x342E, 0x343E, 0x0000, 0x3400, Key::Other},  // 34h '.'
    {0x352F, 0x353F, 0x0000, 0x3500, Key::Other},  // 35h '/'
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 36h Right Shift
    {0x372A, 0x372A, 0x0000, 0x3700, Key::Other},  // 37h keypad *
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 38h Alt
    {0x3920, 0x3920, 0x0000, 0x3900, Key::Other},  // 39h Space
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 3Ah Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800, Key::Function},  // 3Bh F1
    {0x3C00, 0x5500, 0x5F00, 0x6900, Key::Function},  // 3Ch F2
    {0x3D00, 0x5600, 0x6000, 0x6A00, Key::Function},  // 3Dh F3
    {0x3E00, 0x5700, 0x6100, 0x6B00, Key::Function},  // 3Eh F4
    {0x3F00, 0x5800, 0x6200, 0x6C00, Key::Function},  // 3Fh F5
    {0x4000, 0x5900, 0x6300, 0x6D00, Key::Function},  // 40h F6
    {0x4100, 0x5A00, 0x6400, 0x6E00, Key::Function},  // 41h F7
    {0x4200, 0x5B00, 0x6500, 0x6F00, Key::Function},  // 42h F8
    {0x4300, 0x5C00, 0x6600, 0x7000, Key::Function},  // 43h F9
    {0x4400, 0x5D00, 0x6700, 0x7100, Key::Function},  // 44h F10
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 45h Num Lock
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 46h Scroll Lock
    {0x4700, 0x4737, 0x4700, 0x4700, Key::Keypad},  // 47h Home/7
    {0x4800, 0x4838, 0x4800, 0x4800, Key::Keypad},  // 48h Up/8
    {0x4900, 0x4939, 0x4900, 0x4900, Key::Keypad},  // 49h PageUp/9
    {0x4A2D, 0x4A2D, 0x4A2D, 0x4A2D, Key::Keypad},  // 4Ah keypad-
    {0x4B00, 0x4B34, 0x4B00, 0x4B00, Key::Keypad},  // 4Bh Left/4
    {0x4C00, 0x4C35, 0x4C00, 0x4C00, Key::Keypad},  // 4Ch keypad5
    {0x4D00, 0x4D36, 0x4D00, 0x4D00, Key::Keypad},  // 4Dh Right/6
    {0x4E2B, 0x4E2B, 0x4E2B, 0x4E2B, Key::Keypad},  // 4Eh keypad+
    {0x4F00, 0x4F31, 0x4F00, 0x4F00, Key::Keypad},  // 4Fh End/1
    {0x5000, 0x5032, 0x5000, 0x5000, Key::Keypad},  // 50h Down/2
    {0x5100, 0x5133, 0x5100, 0x5100, Key::Keypad},  // 51h PageDown/3
    {0x5200, 0x5230, 0x5200, 0x5200, Key::Keypad},  // 52h Insert/0
    {0x5300, 0x532E, 0x5300, 0x5300, Key::Keypad},  // 53h Delete/.
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 54h (none)
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 55h (none)
    {0x0000, 0x0000, 0x0000, 0x0000, Key::Other},  // 56h (none)
    {0x8500, 0x8700, 0x8900, 0x8B00, Key::Function},  // 57h F11
    {0x8600, 0x8800, 0x8A00, 0x8C00, Key::Function},  // 58h F12
}};
// clang-format on

struct State {
  bool extended = false;
  int skip = 0;              // bytes still to drop after a prefix or an error code
  bool pausePacket = false;  // the bytes being dropped are Pause's
  bool paused = false;
};
State state;

void Store(std::uint16_t word) {
  const std::uint16_t tail = bd::ReadWord(bd::kKeyboardTail);
  std::uint16_t next = tail + 2;
  if (next >= bd::kKeyboardRingEnd) next = bd::kKeyboardRingStart;
  if (next == bd::ReadWord(bd::kKeyboardHead)) return;  // full: the key is lost
  bd::WriteWord(tail, word);
  bd::WriteWord(bd::kKeyboardTail, next);
}

std::uint16_t Word(std::uint8_t ascii, std::uint8_t scan) {
  return static_cast<std::uint16_t>(scan << 8 | ascii);
}

void CtrlBreak() {
  bd::WriteWord(bd::kKeyboardHead, bd::kKeyboardRingStart);
  bd::WriteWord(bd::kKeyboardTail, bd::kKeyboardRingStart);
  bd::WriteByte(bd::kBreakFlag, 0x80);
  Store(0x0000);
  cpu::CallInterruptRoutine(interrupts::Vector(0x1B));
}

[[noreturn]] void Restart() {
  pc::Publish(events::Restart{});
  std::fprintf(stderr, "The machine restarts (Ctrl+Alt+Del).\n");
  PowerOff(0);
}

// The buffer word of a make code, or 0 when the key stores nothing.
std::uint16_t Translate(std::uint8_t make, bool extended, std::uint8_t shift) {
  if (make >= kKeys.size()) return 0;
  const KeyRow& key = kKeys[make];
  const bool alt = shift & bd::kShiftAlt;
  if (extended && key.kind != Key::Function) {
    // The grey cursor keys beside the keypad, keypad Enter and keypad /.
    if (key.kind == Key::Keypad) return alt ? Word(0, make + 0x50) : Word(0, make);
    if (make == 0x1C) return Word(0x0D, kExtendedPrefix);
    if (make == 0x35) return Word('/', kExtendedPrefix);
    return 0;
  }
  if (alt) return key.alt;
  if (shift & bd::kShiftCtrl) return key.ctrl;
  bool upper = shift & (bd::kShiftLeft | bd::kShiftRight);
  if (key.kind == Key::Letter && (shift & bd::kShiftCapsLock)) upper = !upper;
  if (key.kind == Key::Keypad && (shift & bd::kShiftNumLock)) upper = !upper;
  return upper ? key.shifted : key.plain;
}

void UpdateShift(std::uint8_t bit, bool isBreak) {
  std::uint8_t shift = bd::ReadByte(bd::kShiftState);
  shift =
      isBreak ? static_cast<std::uint8_t>(shift & ~bit) : static_cast<std::uint8_t>(shift | bit);
  bd::WriteByte(bd::kShiftState, shift);
}

void Toggle(std::uint8_t bit) {
  bd::WriteByte(bd::kShiftState, bd::ReadByte(bd::kShiftState) ^ bit);
}

enum class Outcome { Done, Pause };

Outcome Process(std::uint8_t c) {
  if (state.skip > 0) {
    --state.skip;
    if (state.skip == 0 && state.pausePacket && c == kNumLock) return Outcome::Pause;
    return Outcome::Done;
  }
  if (c == kPausePrefix || c == kErrorCode || c == kErrorCodeAlt) {
    state.skip = 2;
    state.pausePacket = c == kPausePrefix;
    state.extended = false;
    return Outcome::Done;
  }
  if (c == kExtendedPrefix) {
    state.extended = true;
    return Outcome::Done;
  }
  const bool extended = state.extended;
  state.extended = false;
  const bool isBreak = c & scan_codes::kBreakBit;
  const auto make = static_cast<std::uint8_t>(c & ~scan_codes::kBreakBit);
  const std::uint8_t shift = bd::ReadByte(bd::kShiftState);

  switch (make) {
    case kCtrl:
      UpdateShift(bd::kShiftCtrl, isBreak);
      return Outcome::Done;
    case kAlt:
      UpdateShift(bd::kShiftAlt, isBreak);
      return Outcome::Done;
    case kLeftShift:
      if (!extended) UpdateShift(bd::kShiftLeft, isBreak);  // E0 2A is a fake shift
      return Outcome::Done;
    case kRightShift:
      if (!extended) UpdateShift(bd::kShiftRight, isBreak);
      return Outcome::Done;
    default:
      break;
  }
  if (isBreak) return Outcome::Done;
  if (state.paused) {
    state.paused = false;  // the key that ends a pause is consumed
    return Outcome::Done;
  }
  if ((shift & (bd::kShiftCtrl | bd::kShiftAlt)) == (bd::kShiftCtrl | bd::kShiftAlt) &&
      make == kDelete) {
    Restart();
  }
  switch (make) {
    case kCapsLock:
      Toggle(bd::kShiftCapsLock);
      return Outcome::Done;
    case kNumLock:
      Toggle(bd::kShiftNumLock);
      return Outcome::Done;
    case kScrollLock:
      if (shift & bd::kShiftCtrl) {
        CtrlBreak();  // Ctrl+Pause sends E0 46, Ctrl+Scroll Lock 46
      } else if (!extended) {
        Toggle(bd::kShiftScrollLock);
      }
      return Outcome::Done;
    case kKeypadInsert:
      if (extended || !(shift & bd::kShiftNumLock)) Toggle(bd::kShiftInsert);
      break;
    default:
      break;
  }
  const std::uint16_t word = Translate(make, extended, shift);
  if (word != 0) Store(word);
  return Outcome::Done;
}

void WaitWhilePaused() {
  state.paused = true;
  bd::WriteByte(bd::kKeyFlags2, bd::ReadByte(bd::kKeyFlags2) | 0x08);
  while (state.paused) cpu::EnableInterrupts();
  bd::WriteByte(bd::kKeyFlags2, bd::ReadByte(bd::kKeyFlags2) & ~0x08);
}

}  // namespace

namespace bios_keyboard {

void KeyboardInterrupt() {
  const std::uint8_t c = io::InPort(io::kKeyboardData);
  const std::uint8_t control = io::InPort(io::kSystemControl);
  io::OutPort(io::kSystemControl, control | 0x80);
  io::OutPort(io::kSystemControl, control);
  const Outcome outcome = Process(c);
  io::OutPort(io::kPicCommand, io::kEndOfInterrupt);
  // The pause loop runs after the end of interrupt, so the next key can come in.
  if (outcome == Outcome::Pause && !state.paused) WaitWhilePaused();
}

void Reset() {
  state = State{};
}

}  // namespace bios_keyboard

}  // namespace pc
