// The bytes of scan code set 1 that the keyboard routines, the guard and the hosts name.
//
// A key's press sends its make code, its release the make code with the break bit set; the
// keys added with the enhanced keyboard send the extended prefix before either. Pause has no
// release: it sends one fixed sequence, and with Ctrl held it sends the Break sequence instead.
#pragma once

#include <array>
#include <cstdint>

namespace pc::scan_codes {

inline constexpr std::uint8_t kBreakBit = 0x80;
inline constexpr std::uint8_t kExtendedPrefix = 0xE0;
inline constexpr std::uint8_t kPausePrefix = 0xE1;

// Make codes.
inline constexpr std::uint8_t kCtrl = 0x1D;
inline constexpr std::uint8_t kLeftShift = 0x2A;
inline constexpr std::uint8_t kRightShift = 0x36;
inline constexpr std::uint8_t kAlt = 0x38;
inline constexpr std::uint8_t kCapsLock = 0x3A;
inline constexpr std::uint8_t kNumLock = 0x45;
inline constexpr std::uint8_t kScrollLock = 0x46;
inline constexpr std::uint8_t kKeypadInsert = 0x52;
inline constexpr std::uint8_t kDelete = 0x53;
// Print Screen sends the keypad *'s make with the extended prefix; with Alt held the key is
// SysRq, a make code of its own without a prefix.
inline constexpr std::uint8_t kPrintScreen = 0x37;
inline constexpr std::uint8_t kSysRq = 0x54;

constexpr std::uint8_t Released(std::uint8_t make) {
  return static_cast<std::uint8_t>(make | kBreakBit);
}

// Pause: E1 with Ctrl's press, then E1 with Ctrl's release, Num Lock's press and release.
inline constexpr std::array<std::uint8_t, 6> kPauseSequence = {
    kPausePrefix, kCtrl, kNumLock, kPausePrefix, Released(kCtrl), Released(kNumLock)};
// Ctrl+Pause: the extended Scroll Lock, pressed and released.
inline constexpr std::array<std::uint8_t, 4> kBreakSequence = {
    kExtendedPrefix, kScrollLock, kExtendedPrefix, Released(kScrollLock)};
// Print Screen with neither Shift, Ctrl nor Alt: an extended Left Shift press (a fake shift)
// before its make, and at release its break before the fake shift's.
inline constexpr std::array<std::uint8_t, 4> kPrintScreenPress = {kExtendedPrefix, kLeftShift,
                                                                  kExtendedPrefix, kPrintScreen};
inline constexpr std::array<std::uint8_t, 4> kPrintScreenRelease = {
    kExtendedPrefix, Released(kPrintScreen), kExtendedPrefix, Released(kLeftShift)};

}  // namespace pc::scan_codes
