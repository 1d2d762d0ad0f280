// Scaling the monitor's picture onto the host's screen, nearest pixel: each output pixel
// shows the source pixel under its centre, so a whole-number scale gives square blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/frame.hpp"
#include "hosts/common/letterbox.hpp"

namespace hosts::sdl {

// Writes the sourceWidth x sourceHeight picture into the placement's rectangle of a 32-bit
// destination whose rows are destinationPitch pixels apart. The rectangle must lie inside
// the destination.
void ScaleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                  const Placement& placement, std::uint32_t* destination, int destinationPitch);

// As ScaleNearest, for an indexed picture shown through lookup; each source row is converted
// once, into a buffer of one row, on its way to the destination.
void ScaleIndexed(const std::uint8_t* picture, const ColourLookup& lookup, int sourceWidth,
                  int sourceHeight, const Placement& placement, std::uint32_t* destination,
                  int destinationPitch);

// As ScaleNearest, for the pixels of an indexed picture that changed since it was shown: in
// each source row whose byte in changedRows (one a source row) is not 0, within columns, the
// pixels of picture that differ from shown (the picture as last drawn) are converted through
// lookup and written where the output shows them, and shown takes their new values. The rest
// of the destination is left as it is. The output written is appended to drawn, one rectangle
// for each run of adjacent output rows written, as wide as all that was written in them.
void ScaleDifferences(const std::uint8_t* picture, std::uint8_t* shown, const ColourLookup& lookup,
                      int sourceWidth, int sourceHeight, const Placement& placement,
                      std::uint32_t* destination, int destinationPitch,
                      const std::uint8_t* changedRows, Span columns, std::vector<Rect>& drawn);

}  // namespace hosts::sdl
