/*
 * Turns scan bytes into words in the BIOS data area's keyboard ring and hands them to the guest as
 * characters. KeyboardInterrupt fetches one byte, Process follows prefixes, shift keys and locks,
 * Translate builds the word and Store puts it at the tail; ReadKey later takes it from the head.
 * Both sides meet only in that ring, and each has private state with its own Reset. The waiting
 * loops call EnableInterrupts on every round, because that is what lets the next keyboard
 * interrupt in.
 */
#include "platform/bios_keyboard.hpp"

#include <array>
#include <cstdio>

#include "platform/bios_data.hpp"
#include "platform/events.hpp"
#include "platform/interrupts.hpp"
#include "platform/machine.hpp"
#include "platform/ports.hpp"

namespace platform {

namespace bd = bios_data;

namespace {

// Make codes of set 1 that the routine treats specially.
constexpr std::uint8_t kCtrl = 0x1D;
constexpr std::uint8_t kLeftShift = 0x2A;
constexpr std::uint8_t kRightShift = 0x36;
constexpr std::uint8_t kAlt = 0x38;
constexpr std::uint8_t kCapsLock = 0x3A;
constexpr std::uint8_t kNumLock = 0x45;
constexpr std::uint8_t kScrollLock = 0x46;
constexpr std::uint8_t kKeypadFirst = 0x47;
constexpr std::uint8_t kKeypadInsert = 0x52;
constexpr std::uint8_t kDelete = 0x53;
constexpr std::uint8_t kF1 = 0x3B;
constexpr std::uint8_t kF10 = 0x44;
constexpr std::uint8_t kF11 = 0x57;
constexpr std::uint8_t kF12 = 0x58;
constexpr std::uint8_t kExtendedPrefix = 0xE0;
constexpr std::uint8_t kPausePrefix = 0xE1;
// 00h and FFh are the controller's error codes (an overrun, or a byte handed over in place of
// a prefix); the routine drops them with the two bytes of the key packet after them.
constexpr std::uint8_t kErrorCode = 0x00;
constexpr std::uint8_t kErrorCodeAlt = 0xFF;

// US layout, scan codes 00h..39h: the character without and with Shift (0: none).
constexpr std::array<char, 0x3A> kPlain = {
    0,    0x1B, '1', '2', '3', '4', '5', '6', '7', '8', '9',  '0', '-', '=',  0x08,
    0x09, 'q',  'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p',  '[', ']', 0x0D, 0,
    'a',  's',  'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', '`', 0,   '\\', 'z',
    'x',  'c',  'v', 'b', 'n', 'm', ',', '.', '/', 0,   '*',  0,   ' '};
// Tab's entry is 0 because Translate answers Shift+Tab before it looks here.
constexpr std::array<char, 0x3A> kShifted = {
    0,    0x1B, '!', '@', '#', '$', '%', '^', '&', '*', '(', ')', '_', '+',  0x08,
    0x00, 'Q',  'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '{', '}', 0x0D, 0,
    'A',  'S',  'D', 'F', 'G', 'H', 'J', 'K', 'L', ':', '"', '~', 0,   '|',  'Z',
    'X',  'C',  'V', 'B', 'N', 'M', '<', '>', '?', 0,   '*', 0,   ' '};
// The keypad, 47h..53h, as digits while Num Lock is on.
constexpr std::array<char, 13> kKeypadDigits = {'7', '8', '9', '-', '4', '5', '6',
                                                '+', '1', '2', '3', '0', '.'};

// Carried from one interrupt to the next, since a key may take several bytes. paused is set by
// WaitWhilePaused and cleared by Process, in an interrupt nested inside that wait.
struct State {
  bool extended = false;
  int skip = 0;              // bytes still to drop after a prefix or an error code
  bool pausePacket = false;  // the bytes being dropped are Pause's
  bool paused = false;
};
State state;

bool IsLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// Head equal to tail means an empty ring, so one slot is always left unused. The word is written
// before the tail moves past it.
void Store(std::uint16_t word) {
  const std::uint16_t tail = bd::ReadWord(bd::kKeyboardTail);
  std::uint16_t next = tail + 2;
  if (next >= bd::kKeyboardRingEnd) next = bd::kKeyboardRingStart;
  if (next == bd::ReadWord(bd::kKeyboardHead)) return;  // full: the key is lost
  bd::WriteWord(tail, word);
  bd::WriteWord(bd::kKeyboardTail, next);
}

// Scan code in the high byte, character in the low: the A key, 1Eh, gives 1E61h.
std::uint16_t Word(std::uint8_t ascii, std::uint8_t scan) {
  return static_cast<std::uint16_t>(scan << 8 | ascii);
}

// Emptying the ring first makes sure the zero word fits and is the next one ReadKey finds. The INT
// 1Bh routine then runs inside the keyboard interrupt, before its end of interrupt is sent.
void CtrlBreak() {
  bd::WriteWord(bd::kKeyboardHead, bd::kKeyboardRingStart);
  bd::WriteWord(bd::kKeyboardTail, bd::kKeyboardRingStart);
  bd::WriteByte(bd::kBreakFlag, 0x80);
  Store(0x0000);
  cpu::CallInterruptRoutine(interrupts::Vector(0x1B));
}

[[noreturn]] void Restart() {
  events::Publish(events::Restart{});
  std::fprintf(stderr, "The machine restarts (Ctrl+Alt+Del).\n");
  PowerOff(0);
}

// The buffer word of a make code, or 0 when the key stores nothing.
std::uint16_t Translate(std::uint8_t make, bool extended, std::uint8_t shift) {
  const bool ctrl = shift & bd::kShiftCtrl;
  const bool alt = shift & bd::kShiftAlt;
  const bool shifted = shift & (bd::kShiftLeft | bd::kShiftRight);
  if (make >= kF1 && make <= kF10) {
    const std::uint8_t n = make - kF1;
    // Alt wins over Ctrl and Ctrl over Shift. F1 gives 68h, 5Eh or 54h, and F10 is 9 further on:
    // 71h, 67h or 5Dh.
    if (alt) return Word(0, 0x68 + n);
    if (ctrl) return Word(0, 0x5E + n);
    if (shifted) return Word(0, 0x54 + n);
    return Word(0, make);
  }
  if (make == kF11 || make == kF12) {
    const std::uint8_t n = make - kF11;
    if (alt) return Word(0, 0x8B + n);
    if (ctrl) return Word(0, 0x89 + n);
    if (shifted) return Word(0, 0x87 + n);
    return Word(0, 0x85 + n);
  }
  if (make >= kKeypadFirst && make <= kDelete) {
    // The separate cursor keys never give digits; Alt+Home is 47h + 50h = 97h.
    if (extended) return alt ? Word(0, make + 0x50) : Word(0, make);
    const char digit = kKeypadDigits[make - kKeypadFirst];
    if (digit == '-' || digit == '+') return Word(static_cast<std::uint8_t>(digit), make);
    const bool numLock = shift & bd::kShiftNumLock;
    // Shift inverts Num Lock: keypad 7 is a digit when exactly one of the two is on, otherwise
    // Home, 4700h.
    if (numLock != shifted && !alt && !ctrl) return Word(static_cast<std::uint8_t>(digit), make);
    return Word(0, make);
  }
  if (extended) {
    if (make == 0x1C) return Word(0x0D, 0xE0);  // keypad Enter
    if (make == 0x35) return Word('/', 0xE0);   // keypad /
    return 0;
  }
  if (make >= kPlain.size()) return 0;
  const char plain = kPlain[make];
  if (plain == 0 && make != 0x0F) return 0;
  if (alt) {
    if (make >= 0x02 && make <= 0x0D) return Word(0, 0x76 + make);  // Alt+1 is 78h
    return Word(0, make);
  }
  if (ctrl) {
    // Ctrl+C becomes 2E03h, which ReadKey returns as 3, the same value as for Ctrl+Break.
    if (IsLetter(plain)) return Word(static_cast<std::uint8_t>(plain - 'a' + 1), make);
    if (make == 0x1C) return Word(0x0A, make);
    if (make == 0x0E) return Word(0x7F, make);
    if (make == 0x01) return Word(0x1B, make);
    return 0;
  }
  bool upper = shifted;
  // Caps Lock inverts Shift for letters only: with both on, A gives 'a' but 1 still gives '!'.
  if (IsLetter(plain) && (shift & bd::kShiftCapsLock)) upper = !upper;
  if (make == 0x0F && shifted) return Word(0, 0x0F);  // Shift+Tab
  const char c = upper ? kShifted[make] : plain;
  return Word(static_cast<std::uint8_t>(c), make);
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

// Pause asks the caller to wait, which must not happen before the end of interrupt is sent.
enum class Outcome { Done, Pause };

Outcome Process(std::uint8_t c) {
  if (state.skip > 0) {
    --state.skip;
    // Pressing Pause sends E1 1D 45 and then E1 9D C5. The first packet counts skip down to 0 on
    // 45h and reports the pause; the second ends in C5h and is just dropped.
    if (state.skip == 0 && state.pausePacket && c == kNumLock) return Outcome::Pause;
    return Outcome::Done;
  }
  // Tested before the break bit is split off, or FFh would pass for the release of key 7Fh.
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
  // The prefix holds for one byte only, so it is cleared before any of the returns below.
  const bool extended = state.extended;
  state.extended = false;
  const bool isBreak = c & 0x80;
  const std::uint8_t make = c & 0x7F;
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
  // Releases matter only for the shift keys handled above; everything below acts on the press.
  if (isBreak) return Outcome::Done;
  // Shift, Ctrl and Alt have already returned, so they keep their bits up to date but do not end a
  // pause.
  if (state.paused) {
    state.paused = false;  // the key that ends a pause is consumed
    return Outcome::Done;
  }
  // Both bits must be set, and either Delete key will do, as the prefix is not looked at.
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
      // Unlike the lock keys, Insert goes on to Translate and is stored as well.
      if (extended || !(shift & bd::kShiftNumLock)) Toggle(bd::kShiftInsert);
      break;
    default:
      break;
  }
  const std::uint16_t word = Translate(make, extended, shift);
  if (word != 0) Store(word);
  return Outcome::Done;
}

// Runs inside the interrupt that brought the Pause key; a nested one must clear paused. A second
// Pause neither ends this wait nor starts another.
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
  // Raising bit 7 and dropping it again acknowledges the byte; the other bits are written back as
  // read, which leaves the speaker gate alone.
  io::OutPort(io::kSystemControl, control | 0x80);
  io::OutPort(io::kSystemControl, control);
  const Outcome outcome = Process(c);
  io::OutPort(io::kPicCommand, 0x20);
  // The pause loop runs after the end of interrupt, so the next key can come in.
  if (outcome == Outcome::Pause && !state.paused) WaitWhilePaused();
}

void Reset() {
  state = State{};
}

}  // namespace bios_keyboard

namespace console {

namespace {
bool checkBreak = true;
// The scan code still owed to the guest after ReadKey returned 0; 0 when there is none.
std::uint8_t pendingScan = 0;
}  // namespace

// A key without a character takes two calls: F1, stored as 3B00h, gives 0 and then 3Bh. The second
// call returns at once, without looking at the ring.
std::uint8_t ReadKey() {
  if (pendingScan != 0) {
    const std::uint8_t scan = pendingScan;
    pendingScan = 0;
    return scan;
  }
  while (bd::ReadWord(bd::kKeyboardHead) == bd::ReadWord(bd::kKeyboardTail)) {
    cpu::EnableInterrupts();
  }
  const std::uint16_t head = bd::ReadWord(bd::kKeyboardHead);
  const std::uint16_t word = bd::ReadWord(head);
  std::uint16_t next = head + 2;
  if (next >= bd::kKeyboardRingEnd) next = bd::kKeyboardRingStart;
  bd::WriteWord(bd::kKeyboardHead, next);
  // Must come before the test below, which would return 0 with no scan code to follow.
  if (word == 0x0000) return 3;  // Ctrl+Break
  const std::uint8_t ascii = static_cast<std::uint8_t>(word);
  if (ascii == 0 || ascii == 0xE0) {
    pendingScan = static_cast<std::uint8_t>(word >> 8);
    return 0;
  }
  return ascii;
}

// Passes a poll point first, so that a loop doing nothing but this call still lets keys in. An
// owed scan code counts as a key.
bool KeyPressed() {
  PollPoint();
  return pendingScan != 0 || bd::ReadWord(bd::kKeyboardHead) != bd::ReadWord(bd::kKeyboardTail);
}

void SetCheckBreak(bool on) {
  checkBreak = on;
}
bool CheckBreak() {
  return checkBreak;
}

// The ring lies in the BIOS data area and is not emptied here.
void Reset() {
  checkBreak = true;
  pendingScan = 0;
}

}  // namespace console
}  // namespace platform
