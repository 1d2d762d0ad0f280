/*
 * Holds the state that the screens share, and fills the working panel styles from their constant
 * table.
 */
#include "kiosk/presentation/presentation_state.hpp"

#include "kiosk/hangul/text_style.hpp"

namespace presentation {

std::uint8_t SnowActive = 0;
std::array<display::PanelStyle, 9> PanelStyles{};

// Until this runs every style is zero. The shadow field is not copied, so it stays 0, as in the
// table.
void InitPanelStyles() {
  for (std::size_t style = 1; style < PanelStyles.size(); ++style) {
    PanelStyles[style].light = PanelStyleValues[style].light;
    PanelStyles[style].groove = PanelStyleValues[style].groove;
    PanelStyles[style].dark = PanelStyleValues[style].dark;
    PanelStyles[style].fill = PanelStyleValues[style].fill;
    PanelStyles[style].flags = PanelStyleValues[style].flags;
  }
}

void SetTextScale(std::uint8_t scaleX, std::uint8_t scaleY) {
  hangul::TextStyle.scaleX = scaleX;
  hangul::TextStyle.scaleY = scaleY;
}

}  // namespace presentation
