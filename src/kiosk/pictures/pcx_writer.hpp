// The PCX encoder of the demo pictures and of kiosk-picture: version 5, 8 bits a pixel in one
// plane, run-length encoded line by line, with the 256-colour palette behind the marker byte
// 0Ch at the end of the file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kiosk/display/palette.hpp"

namespace pictures {

// pixels: width x height palette indices, row after row; palette: 256 colours in the DAC's
// 6-bit levels, which the file holds as 8-bit components.
std::vector<std::uint8_t> EncodePcx(int width, int height, std::span<const std::uint8_t> pixels,
                                    const display::Palette& palette);

// A 6-bit DAC level as the 8-bit component a PCX palette holds; shifting it right by 2 gives
// the level back.
std::uint8_t PcxComponent(std::uint8_t level);

}  // namespace pictures
