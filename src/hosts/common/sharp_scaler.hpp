// Sharp scaling of the monitor's picture to any size: as if each pixel were first enlarged
// to a block of the largest whole multiple that fits, and that enlargement then filtered to
// the final size by area (each output pixel the average of what it covers). A block's inside
// stays its own colour; only the output pixels on the seams between two blocks blend them, so
// no pixel is blurred across and none is drawn wider than its neighbours by a whole pixel.
// At a whole multiple nothing blends; below one the same area filter keeps every stroke.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/frame.hpp"
#include "hosts/common/letterbox.hpp"

namespace hosts {

// Pixels are 32-bit words whose four bytes are blended each alike (0x00RRGGBB for the SDL
// host, R, G, B, A in memory order for a canvas), as the lookup gives them.
//
// Draws the part of the scaled picture inside clip (output pixels, inside the destination):
// the sourceWidth x sourceHeight indexed picture, through lookup, stretched over placement,
// which may reach past the clip and the destination (a magnified view). The destination's rows
// are destinationPitch pixels apart.
void SharpScale(const std::uint8_t* picture, const ColourLookup& lookup, int sourceWidth,
                int sourceHeight, const Placement& placement, const Rect& clip,
                std::uint32_t* destination, int destinationPitch);

// As SharpScale, for the pixels that changed since shown (the picture as last drawn): in each
// source row whose byte in changedRows is not 0, within columns, every pixel that differs from
// shown has the output pixels its filter reaches drawn again (its block and the seams beside
// it), and shown takes its new value. The output drawn is appended to drawn, one rectangle a
// run of output rows, as wide as all that was drawn in them.
void SharpScaleDifferences(const std::uint8_t* picture, std::uint8_t* shown,
                           const ColourLookup& lookup, int sourceWidth, int sourceHeight,
                           const Placement& placement, const Rect& clip, std::uint32_t* destination,
                           int destinationPitch, const std::uint8_t* changedRows, Span columns,
                           std::vector<Rect>& drawn);

}  // namespace hosts
