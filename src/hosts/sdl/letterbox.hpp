// Where the monitor's picture goes on the host's screen: the 4:3 shape of a period monitor
// kept, a whole multiple of the mode's size where one fits (so pixels stay square blocks),
// centred, black bars around it.
#pragma once

#include <optional>

namespace hosts::sdl {

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The rectangle of an output of outputWidth x outputHeight that shows a mode modeWidth
// pixels wide. Every mode fills a 4:3 monitor, whatever its number of lines: it is shown
// modeWidth x (modeWidth * 3 / 4) before scaling.
Placement FitPicture(int outputWidth, int outputHeight, int modeWidth);

// The source index shown at output position out of outSize when sourceSize pixels are
// stretched over it: the one under the output pixel's centre (nearest pixel).
int SourceIndex(int out, int outSize, int sourceSize);

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// The mode's pixel that output pixel (outputX, outputY) shows under the placement, or none
// on the black bars around it. The inverse of the scaler: a tap lands on the pixel drawn
// under the finger.
std::optional<ScreenPoint> ScreenPointUnder(const Placement& placement, int modeWidth,
                                            int modeHeight, int outputX, int outputY);

}  // namespace hosts::sdl
