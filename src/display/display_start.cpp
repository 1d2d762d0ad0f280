/*
 * Clears the video and palette state before VESA detection and the raster setup.
 */
#include "display/display_start.hpp"

#include "display/palette.hpp"
#include "display/raster.hpp"
#include "display/video_modes.hpp"

namespace display {

void StartDisplay() {
  ResetVideoState();
  ResetPalettes();
  DetectVesa();
  InitRaster();
}

}  // namespace display
