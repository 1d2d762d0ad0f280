// Palette adaptation for the picture loader: gray levels, and the remap of a picture's
// colours onto the palette the display already holds.
#pragma once

#include <array>
#include <cstdint>

#include "kiosk/display/palette.hpp"

namespace pictures {

using RemapTable = std::array<std::uint8_t, 256>;

extern RemapTable remapTable;
extern std::uint16_t nextFreeColour;
extern std::uint8_t setNewColours;

void GrayPalette(display::Palette& destination, const display::Palette& source);
void RemapPalette(const display::Palette& picture, display::Palette& current, RemapTable& table);

}  // namespace pictures
