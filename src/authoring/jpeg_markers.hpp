// The JPEG markers that kiosk-picture's own readers of a JPEG file look for. A marker is FFh
// and a code: FF D8 starts the file, FF D9 ends the image, FF E1 is APP1 (where EXIF lives),
// FF DA starts the compressed data, FF D0 to FF D7 are restart markers inside it, and FF 00
// stands for an FFh byte of the data itself. Every other marker but the restarts begins a
// segment whose 16-bit big-endian length counts itself.
#pragma once

#include <cstdint>

namespace authoring::jpeg {

inline constexpr std::uint8_t kMarker = 0xFF;
inline constexpr std::uint8_t kStuffed = 0x00;
inline constexpr std::uint8_t kFirstRestart = 0xD0;
inline constexpr std::uint8_t kLastRestart = 0xD7;
inline constexpr std::uint8_t kStartOfImage = 0xD8;
inline constexpr std::uint8_t kEndOfImage = 0xD9;
inline constexpr std::uint8_t kStartOfScan = 0xDA;
inline constexpr std::uint8_t kApp1 = 0xE1;

}  // namespace authoring::jpeg
