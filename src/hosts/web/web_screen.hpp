// The monitor in a browser page: display memory through the DAC into the page's canvas, which
// is as large as the page in device pixels. The picture fills it at 4:3, scaled sharply as on
// the SDL host (below one times too, by area, so no stroke is lost), or a part of it magnified.
// Only what changed is drawn and put: the rows written, widened by the filter's reach.
#pragma once

#include <optional>

#include "hosts/common/letterbox.hpp"

namespace hosts::web {

// Sends what changed since the last call to the canvas; force sends the whole screen.
// False when nothing had changed.
bool PresentScreen(bool force);

// The magnified view centred on a pixel of the screen, or none; the next present draws all.
void SetMagnifier(std::optional<ScreenPoint> centre);

// The screen pixel shown at a pixel of the canvas, none on the bars.
std::optional<ScreenPoint> ScreenPointAt(int canvasX, int canvasY);

}  // namespace hosts::web
