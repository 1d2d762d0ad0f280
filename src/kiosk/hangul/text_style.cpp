#include "kiosk/hangul/text_style.hpp"

namespace hangul {

TextStyleRecord TextStyle{};

void SetTextStyleDefaults() {
  TextStyle.latinOnly = 0;
  TextStyle.hanjaOn = 0;
  TextStyle.scaleX = 1;
  TextStyle.scaleY = 1;
  TextStyle.foreground = 15;
  TextStyle.background = 0;
  TextStyle.hangulSet = 0;
  TextStyle.latinSet = 0;
  TextStyle.effects = 0;
  TextStyle.shadeColour = 10;
}

}  // namespace hangul
