/*
 * Runs the four start-up steps in sequence and returns nothing, so callers learn of no failure.
 */
#include "kiosk/display/display_start.hpp"

#include "kiosk/display/palette.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"

namespace display {

void StartDisplay() {
  ResetVideoState();
  ResetPalettes();
  DetectVesa();
  InitRaster();
}

}  // namespace display
