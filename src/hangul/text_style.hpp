// The global text state that every DrawText reads.
#pragma once

#include <cstdint>

namespace hangul {

struct TextStyleRecord {
  std::uint8_t latinOnly;
  std::uint8_t hanjaOn;
  std::uint8_t scaleX;
  std::uint8_t scaleY;
  std::uint8_t foreground;
  std::uint8_t background;
  std::uint8_t shadeColour;
  std::uint8_t hangulSet;
  std::uint8_t latinSet;
  std::uint8_t effects;
};

inline constexpr std::uint8_t EffectBold = 0x02;
inline constexpr std::uint8_t EffectShade = 0x08;
inline constexpr std::uint8_t EffectShadeAlso = 0x10;

extern TextStyleRecord TextStyle;

}  // namespace hangul
