// The built-in glyph sets: the 8x4x4 Hangul jamo (initials, medials, finals in the glyph
// store's slot layout) and the 8x16 Latin set in code page 437 order.
#pragma once

#include <array>
#include <cstdint>

namespace hangul {

extern const std::array<std::uint8_t, 11520> BuiltInHangul;
extern const std::array<std::uint8_t, 4096> BuiltInLatin;

}  // namespace hangul
