// Starting the display as the program starts it, then setting a mode of the display's table,
// on a machine already powered on (see test_machine.hpp).
#pragma once

#include <cstdint>

#include "kiosk/display/display_start.hpp"
#include "kiosk/display/video_modes.hpp"

namespace kiosk_test {

// Mode 4 is the presentation's 640 x 480 in 256 colours.
inline void StartGraphics(std::uint8_t mode = 4) {
  display::StartDisplay();
  display::SelectMode(mode);
}

}  // namespace kiosk_test
