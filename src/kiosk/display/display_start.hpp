// The display's part of program start, in its fixed order: the video state and the palette
// copies zero, the VESA BIOS asked for, the raster primitives ready. No mode is set yet.
#pragma once

namespace display {

void StartDisplay();

}  // namespace display
