// The BIOS data area, segment 0040h, as real bytes at their real offsets.
//
//   17h  byte   shift state: bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt,
//               4 Scroll Lock on, 5 Num Lock on, 6 Caps Lock on, 7 Insert on
//   18h  byte   keys held: bit 3 Pause active
//   1Ah  word   keyboard buffer head (offset within segment 0040h)
//   1Ch  word   keyboard buffer tail
//   1Eh..3Dh    the keyboard ring: 16 words of (ASCII, scan), one always left free
//   6Ch  dword  timer ticks since midnight
//   70h  byte   midnight flag: nonzero once the tick count has wrapped
//   71h  byte   bit 7 set by Ctrl+Break
//   80h  word   start of the keyboard ring (1Eh)
//   82h  word   end of the keyboard ring (3Eh)
#pragma once

#include <array>
#include <cstdint>

namespace pc::bios_data {

inline constexpr std::uint16_t kShiftState = 0x17;
inline constexpr std::uint16_t kKeyFlags2 = 0x18;
inline constexpr std::uint16_t kKeyboardHead = 0x1A;
inline constexpr std::uint16_t kKeyboardTail = 0x1C;
inline constexpr std::uint16_t kKeyboardRingStart = 0x1E;
inline constexpr std::uint16_t kKeyboardRingEnd = 0x3E;
inline constexpr std::uint16_t kTickCount = 0x6C;
inline constexpr std::uint16_t kMidnightFlag = 0x70;
inline constexpr std::uint16_t kBreakFlag = 0x71;
inline constexpr std::uint16_t kRingStartPointer = 0x80;
inline constexpr std::uint16_t kRingEndPointer = 0x82;

inline constexpr std::uint8_t kShiftRight = 0x01;
inline constexpr std::uint8_t kShiftLeft = 0x02;
inline constexpr std::uint8_t kShiftCtrl = 0x04;
inline constexpr std::uint8_t kShiftAlt = 0x08;
inline constexpr std::uint8_t kShiftScrollLock = 0x10;
inline constexpr std::uint8_t kShiftNumLock = 0x20;
inline constexpr std::uint8_t kShiftCapsLock = 0x40;
inline constexpr std::uint8_t kShiftInsert = 0x80;

// Ticks in a day: the count wraps to 0 when it reaches this.
inline constexpr std::uint32_t kTicksPerDay = 0x1800B0;

// The ticks from one count to a later one, counted on through midnight's wrap to 0 (a plain
// difference would jump by a day's ticks there).
inline std::uint32_t TicksBetween(std::uint32_t from, std::uint32_t to) {
  return to >= from ? to - from : to + kTicksPerDay - from;
}

// The 256 bytes of segment 0040h from offset 0.
extern std::array<std::uint8_t, 256> memory;

inline std::uint8_t ReadByte(std::uint16_t offset) {
  return memory[offset & 0xFF];
}
inline void WriteByte(std::uint16_t offset, std::uint8_t value) {
  memory[offset & 0xFF] = value;
}
inline std::uint16_t ReadWord(std::uint16_t offset) {
  return static_cast<std::uint16_t>(ReadByte(offset) | ReadByte(offset + 1) << 8);
}
inline void WriteWord(std::uint16_t offset, std::uint16_t value) {
  WriteByte(offset, static_cast<std::uint8_t>(value));
  WriteByte(offset + 1, static_cast<std::uint8_t>(value >> 8));
}
inline std::uint32_t ReadDword(std::uint16_t offset) {
  return ReadWord(offset) | static_cast<std::uint32_t>(ReadWord(offset + 2)) << 16;
}
inline void WriteDword(std::uint16_t offset, std::uint32_t value) {
  WriteWord(offset, static_cast<std::uint16_t>(value));
  WriteWord(offset + 2, static_cast<std::uint16_t>(value >> 16));
}

// The power-on contents: empty keyboard ring, Num Lock off, tick count 0.
void Reset();

// Reads the tick count at 006Ch. A poll point: ticks due are delivered first.
std::uint32_t ReadTickCount();

}  // namespace pc::bios_data
