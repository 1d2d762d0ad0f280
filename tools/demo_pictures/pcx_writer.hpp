// Our PCX encoder: version 5, 8 bits a pixel in one plane, run-length encoded line by line,
// with the 256-colour palette behind the marker byte 0Ch at the end of the file.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "demo_palette.hpp"

namespace demo {

// pixels: width x height palette indices, row after row.
std::vector<std::uint8_t> EncodePcx(int width, int height, const std::vector<std::uint8_t>& pixels,
                                    const std::array<Level6, 256>& palette);

}  // namespace demo
