/*
 * Takes keys out of the BIOS ring by advancing its head, and spends emulated time for delays.
 * ReadKey splits a key without a character over two calls through pendingScan, which KeyPressed
 * also counts as waiting.
 */
#include "pc/dos/console.hpp"

#include "pc/bios/bios_data.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/clock.hpp"
#include "pc/poll_point.hpp"
#include "pc/speed.hpp"

namespace pc::console {

namespace bd = bios_data;

namespace {
bool checkBreak = true;
std::uint8_t pendingScan = 0;
}  // namespace

std::uint8_t ReadKey() {
  if (pendingScan != 0) {
    const std::uint8_t scan = pendingScan;
    pendingScan = 0;
    return scan;
  }
  while (bd::ReadWord(bd::kKeyboardHead) == bd::ReadWord(bd::kKeyboardTail)) {
    // Sets the interrupt flag as well as polling: with it clear, no keyboard interrupt could fill
    // the ring and end the wait.
    cpu::EnableInterrupts();
  }
  const std::uint16_t head = bd::ReadWord(bd::kKeyboardHead);
  const std::uint16_t word = bd::ReadWord(head);
  std::uint16_t next = head + 2;
  if (next >= bd::kKeyboardRingEnd) next = bd::kKeyboardRingStart;
  bd::WriteWord(bd::kKeyboardHead, next);
  if (word == 0x0000) return 3;  // Ctrl+Break
  const std::uint8_t ascii = static_cast<std::uint8_t>(word);
  // A word of 0x4800 gives 0 now and 0x48 at the next call.
  if (ascii == 0 || ascii == 0xE0) {
    pendingScan = static_cast<std::uint8_t>(word >> 8);
    return 0;
  }
  return ascii;
}

bool KeyPressed() {
  PollPoint();
  return pendingScan != 0 || bd::ReadWord(bd::kKeyboardHead) != bd::ReadWord(bd::kKeyboardTail);
}

void SetCheckBreak(bool on) {
  checkBreak = on;
}

void Delay(std::uint16_t ms) {
  constexpr Nanoseconds kMillisecond = 1'000'000;
  for (std::uint16_t i = 0; i < ms; ++i) {
    // Leaves room for the poll's own cost within the millisecond.
    Charge(kMillisecond - speed::kPollPoint);
    PollPoint();
  }
}

void Reset() {
  checkBreak = true;
  pendingScan = 0;
}

}  // namespace pc::console
