/*
 * Computes where a 4:3 picture sits on an output and maps output pixels back to the mode's pixels.
 * PlacePicture chooses between whole multiples and filling, and ScreenPointUnder later undoes the
 * resulting Placement through SourceIndex. An output or mode width that is not positive gives an
 * empty Placement, under which no point is found.
 */
#include "hosts/common/letterbox.hpp"

#include <algorithm>

namespace hosts {

Placement FitPicture(int outputWidth, int outputHeight, int modeWidth) {
  Placement placement;
  if (outputWidth <= 0 || outputHeight <= 0 || modeWidth <= 0) {
    return placement;
  }
  const int shownWidth = modeWidth;
  const int shownHeight = modeWidth * 3 / 4;
  // The tighter direction decides: a mode 640 wide is shown as 640 x 480, so 1920 x 1080 allows
  // min(3, 2) = 2, giving 1280 x 960 at (320, 60).
  const int multiple = std::min(outputWidth / shownWidth, outputHeight / shownHeight);
  // Smaller than the mode: the largest 4:3 rectangle.
  if (multiple < 1) return FillPicture(outputWidth, outputHeight);
  placement.width = shownWidth * multiple;
  placement.height = shownHeight * multiple;
  placement.x = (outputWidth - placement.width) / 2;
  placement.y = (outputHeight - placement.height) / 2;
  return placement;
}

Placement FillPicture(int outputWidth, int outputHeight) {
  Placement placement;
  if (outputWidth <= 0 || outputHeight <= 0) return placement;
  if (outputWidth * 3 <= outputHeight * 4) {
    placement.width = outputWidth;
    placement.height = outputWidth * 3 / 4;
  } else {
    placement.width = outputHeight * 4 / 3;
    placement.height = outputHeight;
  }
  // Integer division can reach 0 on a very thin output: 1 x 100 gives a height of 3 / 4 = 0,
  // raised here to 1.
  placement.width = std::max(placement.width, 1);
  placement.height = std::max(placement.height, 1);
  placement.x = (outputWidth - placement.width) / 2;
  placement.y = (outputHeight - placement.height) / 2;
  return placement;
}

Placement PlacePicture(int outputWidth, int outputHeight, int modeWidth, Scaling scaling) {
  if (scaling == Scaling::WholeMultiples) return FitPicture(outputWidth, outputHeight, modeWidth);
  if (modeWidth <= 0) return Placement{};
  return FillPicture(outputWidth, outputHeight);
}

int SourceIndex(int out, int outSize, int sourceSize) {
  // Doubling keeps the half-pixel centre in integers: output 2 of 4 over 2 source pixels is 5 * 2
  // / 8 = 1.
  return static_cast<int>((2LL * out + 1) * sourceSize / (2LL * outSize));
}

std::optional<ScreenPoint> ScreenPointUnder(const Placement& placement, int modeWidth,
                                            int modeHeight, int outputX, int outputY) {
  if (placement.width <= 0 || placement.height <= 0 || modeWidth <= 0 || modeHeight <= 0) {
    return std::nullopt;
  }
  const int x = outputX - placement.x;
  const int y = outputY - placement.y;
  if (x < 0 || y < 0 || x >= placement.width || y >= placement.height) return std::nullopt;
  return ScreenPoint{SourceIndex(x, placement.width, modeWidth),
                     SourceIndex(y, placement.height, modeHeight)};
}

}  // namespace hosts
