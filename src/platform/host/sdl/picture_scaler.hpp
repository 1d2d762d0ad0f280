// Scaling the monitor's picture onto the host's screen, nearest pixel: each output pixel
// shows the source pixel under its centre, so a whole-number scale gives square blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/sdl/letterbox.hpp"

namespace platform::sdl {

// Writes the sourceWidth x sourceHeight picture into the placement's rectangle of a 32-bit
// destination whose rows are destinationPitch pixels apart. The rectangle must lie inside
// the destination.
void ScaleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                  const Placement& placement, std::uint32_t* destination, int destinationPitch);

// Consecutive output rows or columns: first .. first + count - 1.
struct Span {
  int first = 0;
  int count = 0;
};

// As ScaleNearest, but only where the output shows a source row whose byte in changedRows
// (one a source row) is not 0 and a source column of columns: each run of output rows written
// is appended to rows, and the output columns written are returned. The rest of the
// destination is left as it is.
Span ScaleChanged(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                  const Placement& placement, std::uint32_t* destination, int destinationPitch,
                  const std::uint8_t* changedRows, Span columns, std::vector<Span>& rows);

}  // namespace platform::sdl
