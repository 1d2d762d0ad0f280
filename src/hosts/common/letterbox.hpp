// Where the monitor's picture goes on the host's screen: the 4:3 shape of a period monitor
// kept, filling the screen or at a whole multiple of the mode's size, centred, black bars
// around it.
#pragma once

#include <optional>

namespace hosts {

// Consecutive output rows or columns: first .. first + count - 1.
struct Span {
  int first = 0;
  int count = 0;
};

// A rectangle of output pixels.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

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

// How the picture is scaled onto an output: filling it (the largest 4:3 rectangle, scaled
// sharply, see sharp_scaler.hpp), or by the largest whole multiple that fits (FitPicture).
enum class Scaling { Sharp, WholeMultiples };

// The largest 4:3 rectangle of the output, centred: the picture fills the output's height,
// or its width on an output taller than 4:3.
Placement FillPicture(int outputWidth, int outputHeight);

Placement PlacePicture(int outputWidth, int outputHeight, int modeWidth, Scaling scaling);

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

}  // namespace hosts
