// Bevelled panels: a filled rectangle with a raised or sunken edge, optionally thick, framed
// with a groove, or with a drop shadow.
#pragma once

#include <cstdint>

namespace display {

struct PanelStyle {
  std::uint8_t light;
  std::uint8_t groove;
  std::uint8_t dark;
  std::uint8_t shadow;
  std::uint8_t fill;
  std::uint8_t flags;
};

inline constexpr std::uint8_t PanelShadow = 0x01;
inline constexpr std::uint8_t PanelThick = 0x02;
inline constexpr std::uint8_t PanelSunken = 0x10;
inline constexpr std::uint8_t PanelRaised = 0x20;
inline constexpr std::uint8_t PanelFrame = 0x30;

void DrawPanel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               const PanelStyle& style);

}  // namespace display
