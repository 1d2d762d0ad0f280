// The magnified view: the picture at twice the size it has filling the output, placed so that
// a chosen point of the screen sits in the output's middle, and moved back where that would
// show beyond the picture's edges.
#pragma once

#include "hosts/common/letterbox.hpp"

namespace hosts {

inline constexpr int kMagnification = 2;

// full: the picture's placement without magnification; centre: a pixel of the modeWidth x
// modeHeight screen. The result reaches past the output.
Placement MagnifiedPlacement(const Placement& full, int outputWidth, int outputHeight,
                             int modeWidth, int modeHeight, ScreenPoint centre);

}  // namespace hosts
