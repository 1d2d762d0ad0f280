// Scaling the monitor's picture onto the host's screen, nearest pixel: each output pixel
// shows the source pixel under its centre, so a whole-number scale gives square blocks.
#pragma once

#include <cstdint>

#include "platform/host/sdl/letterbox.hpp"

namespace platform::sdl {

// Writes the sourceWidth x sourceHeight picture into the placement's rectangle of a 32-bit
// destination whose rows are destinationPitch pixels apart. The rectangle must lie inside
// the destination.
void ScaleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                  const Placement& placement, std::uint32_t* destination, int destinationPitch);

}  // namespace platform::sdl
