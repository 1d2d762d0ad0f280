// What every screen of the presentation shares: the panel styles as drawn, the text scale,
// the snow box and whether the main menu's snow is falling in it.
#pragma once

#include <array>
#include <cstdint>

#include "kiosk/display/panel.hpp"

namespace presentation {

// An area of the screen from (x1, y1) to (x2, y2), both corners drawn, as a panel takes it.
struct Rectangle {
  std::int16_t x1, y1, x2, y2;
};

// The main menu's snow box, drawn in panel style 5; the warm-boot notice covers it in style 7.
inline constexpr Rectangle SnowBox{160, 280, 472, 350};
inline constexpr std::uint8_t SnowBoxStyle = 5;
inline constexpr std::uint8_t NoticePanelStyle = 7;

// 1 while the main menu waits for its key.
extern std::uint8_t SnowActive;

// Styles 1 to 8 (index 0 unused): light, groove, dark, shadow (never set), fill, flags.
inline constexpr std::array<display::PanelStyle, 9> PanelStyleValues = {{
    {0, 0, 0, 0, 0, 0},
    {9, 1, 8, 0, 1, display::PanelThick + display::PanelRaised},
    {8, 1, 9, 0, 14, display::PanelShadow + display::PanelThick + display::PanelSunken},
    {11, 0, 0, 0, 3, display::PanelThick + display::PanelRaised},
    {15, 7, 8, 0, 7, display::PanelShadow + display::PanelThick + display::PanelFrame},
    {13, 0, 0, 0, 5, display::PanelThick + display::PanelRaised},
    {15, 7, 8, 0, 55, display::PanelThick + display::PanelRaised},
    {15, 8, 8, 0, 100, display::PanelThick + display::PanelRaised},
    {15, 8, 8, 0, 80, display::PanelThick + display::PanelSunken},
}};

// The styles as drawn, set from PanelStyleValues by InitPanelStyles.
extern std::array<display::PanelStyle, 9> PanelStyles;

void InitPanelStyles();
void SetTextScale(std::uint8_t scaleX, std::uint8_t scaleY);

}  // namespace presentation
