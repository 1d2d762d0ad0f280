#include "pc/bios/bios_data.hpp"

#include "pc/poll_point.hpp"

namespace pc::bios_data {

std::array<std::uint8_t, 256> memory{};

void Reset() {
  memory.fill(0);
  WriteWord(kKeyboardHead, kKeyboardRingStart);
  WriteWord(kKeyboardTail, kKeyboardRingStart);
  WriteWord(kRingStartPointer, kKeyboardRingStart);
  WriteWord(kRingEndPointer, kKeyboardRingEnd);
  // Num Lock on, as the setup of the booth's PCs has it: the keypad types digits.
  WriteByte(kShiftState, kShiftNumLock);
}

std::uint32_t ReadTickCount() {
  PollPoint();
  return ReadDword(kTickCount);
}

}  // namespace pc::bios_data
