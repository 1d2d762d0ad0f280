// The PCX file layout, for the loader and the writer alike: where the 128-byte header keeps
// each field the kiosk reads or writes, and how the image data and the 256-colour palette
// after it are coded. Words in the header are 16-bit little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pictures::pcx {

inline constexpr std::size_t kManufacturerAt = 0;
inline constexpr std::size_t kVersionAt = 1;
inline constexpr std::size_t kEncodingAt = 2;
inline constexpr std::size_t kBitsPerPixelAt = 3;
inline constexpr std::size_t kXmaxAt = 8;
inline constexpr std::size_t kYmaxAt = 10;
inline constexpr std::size_t kHorizontalDpiAt = 12;
inline constexpr std::size_t kVerticalDpiAt = 14;
inline constexpr std::size_t kColormapAt = 16;  // the first 16 colours, 3 bytes each
inline constexpr std::size_t kNPlanesAt = 65;
inline constexpr std::size_t kBytesPerLineAt = 66;
inline constexpr std::size_t kPaletteInfoAt = 68;
inline constexpr int kColormapColours = 16;

// The image data starts after the header; a 256-colour file ends with kPaletteMarker and 768
// bytes of 8-bit components.
inline constexpr std::uint32_t kImageDataAt = 128;
inline constexpr std::uint8_t kPaletteMarker = 0x0C;
inline constexpr std::uint32_t kPaletteBytes = 768;

inline constexpr std::uint8_t kManufacturer = 0x0A;  // ZSoft
inline constexpr std::uint8_t kVersionWithPalette = 5;
inline constexpr std::uint8_t kEncodingRle = 1;

// A code byte of C0h and above is a run of (code AND 3Fh) copies of the next byte.
inline constexpr std::uint8_t kRunCode = 0xC0;
inline constexpr std::uint8_t kRunLengthMask = 0x3F;

}  // namespace pictures::pcx
