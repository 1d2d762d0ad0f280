#include "platform/host/sdl/picture_scaler.hpp"

#include <cstring>
#include <vector>

namespace platform::sdl {

namespace {

// The source index under the centre of output position out of outSize.
int SourceIndex(int out, int outSize, int sourceSize) {
  return static_cast<int>((2LL * out + 1) * sourceSize / (2LL * outSize));
}

}  // namespace

void ScaleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                  const Placement& placement, std::uint32_t* destination, int destinationPitch) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || placement.width <= 0 || placement.height <= 0) {
    return;
  }
  std::vector<int> columns(static_cast<std::size_t>(placement.width));
  for (int x = 0; x < placement.width; ++x) {
    columns[x] = SourceIndex(x, placement.width, sourceWidth);
  }
  const std::size_t rowBytes = static_cast<std::size_t>(placement.width) * sizeof(std::uint32_t);
  std::uint32_t* previous = nullptr;
  int previousRow = -1;
  for (int y = 0; y < placement.height; ++y) {
    std::uint32_t* out =
        destination + static_cast<std::ptrdiff_t>(placement.y + y) * destinationPitch + placement.x;
    const int row = SourceIndex(y, placement.height, sourceHeight);
    if (row == previousRow) {
      std::memcpy(out, previous, rowBytes);  // a repeated line of a vertical stretch
    } else if (placement.width == sourceWidth) {
      std::memcpy(out, source + static_cast<std::ptrdiff_t>(row) * sourceWidth, rowBytes);
    } else {
      const std::uint32_t* in = source + static_cast<std::ptrdiff_t>(row) * sourceWidth;
      for (int x = 0; x < placement.width; ++x) out[x] = in[columns[x]];
    }
    previous = out;
    previousRow = row;
  }
}

}  // namespace platform::sdl
