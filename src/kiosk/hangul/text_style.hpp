// The global text state that every DrawText reads. The host writes the fields directly;
// InitGlyphStore gives them their start values.
#pragma once

#include <cstdint>

namespace hangul {

struct TextStyleRecord {
  std::uint8_t latinOnly;    // nonzero: every byte is a one-column Latin character
  std::uint8_t hanjaOn;      // nonzero: Hanja codes are read from the Hanja font file
  std::uint8_t scaleX;       // horizontal repeat of each glyph pixel, 1..31
  std::uint8_t scaleY;       // screen rows drawn for each glyph row
  std::uint8_t foreground;   // colour of set glyph bits
  std::uint8_t background;   // colour of clear glyph bits
  std::uint8_t shadeColour;  // colour of clear bits in glyph rows 1 and 14 when shaded
  std::uint8_t hangulSet;    // Hangul slot of the glyph store, 0 or 1
  std::uint8_t latinSet;     // Latin slot of the glyph store, 0 or 1
  std::uint8_t effects;      // EffectBold, EffectShade / EffectShadeAlso
};

inline constexpr std::uint8_t EffectBold = 0x02;
inline constexpr std::uint8_t EffectShade = 0x08;
inline constexpr std::uint8_t EffectShadeAlso = 0x10;

extern TextStyleRecord TextStyle;

// The start values: scale 1 x 1, white on black, shade colour 10, slot 0, no effects,
// Hanja off, two-byte codes decoded.
void SetTextStyleDefaults();

}  // namespace hangul
