// The I/O ports of the emulated PC that the kiosk uses.
//
//   20h   interrupt controller command: 20h ends the interrupt in service
//   60h   keyboard controller data: the scan byte of the last keyboard interrupt;
//         a write replaces the byte that the next read returns
//   61h   system control: bit 7 acknowledges the keyboard, bits 0-1 gate the speaker
//   3C7h  DAC read index        3C8h  DAC write index        3C9h  DAC data
// Every access costs speed::kPortAccess. Unknown ports read FFh and ignore writes.
#pragma once

#include <cstdint>

namespace pc::io {

inline constexpr std::uint16_t kPicCommand = 0x20;
// Written to kPicCommand: the non-specific end of interrupt.
inline constexpr std::uint8_t kEndOfInterrupt = 0x20;
inline constexpr std::uint16_t kKeyboardData = 0x60;
inline constexpr std::uint16_t kSystemControl = 0x61;
inline constexpr std::uint16_t kDacReadIndex = 0x3C7;
inline constexpr std::uint16_t kDacWriteIndex = 0x3C8;
inline constexpr std::uint16_t kDacData = 0x3C9;

std::uint8_t InPort(std::uint16_t port);
void OutPort(std::uint16_t port, std::uint8_t value);

}  // namespace pc::io
