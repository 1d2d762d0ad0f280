#include "hosts/common/magnifier.hpp"

#include <algorithm>

namespace hosts {

namespace {

// Where a picture of size magnified starts along an output of size output so that source
// index at (of source) is in the middle; the picture kept over the whole output where it is
// larger, centred where it is not.
int Start(int output, int magnified, int source, int at) {
  if (magnified <= output) return (output - magnified) / 2;
  const long long middle = (2LL * at + 1) * magnified / (2LL * source);
  const int start = output / 2 - static_cast<int>(middle);
  return std::clamp(start, output - magnified, 0);
}

}  // namespace

Placement MagnifiedPlacement(const Placement& full, int outputWidth, int outputHeight,
                             int modeWidth, int modeHeight, ScreenPoint centre) {
  Placement p;
  if (modeWidth <= 0 || modeHeight <= 0) return full;
  p.width = full.width * kMagnification;
  p.height = full.height * kMagnification;
  p.x = Start(outputWidth, p.width, modeWidth, std::clamp(centre.x, 0, modeWidth - 1));
  p.y = Start(outputHeight, p.height, modeHeight, std::clamp(centre.y, 0, modeHeight - 1));
  return p;
}

}  // namespace hosts
