// The PCX picture loader: decodes a run-length encoded PCX file onto the 256-colour screen,
// row by row as it decodes, after putting the picture's colours into the DAC.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/palette.hpp"

namespace pictures {

// Settings and status.
extern std::uint8_t applyPalette;
extern std::uint8_t grayPictures;
extern std::uint8_t remapPictures;
extern std::uint8_t pictureFailed;

// The palette buffer that scene openings hand to every load.
extern display::Palette PicturePalette;

// The picture settings' start values (applyPalette 1, the others 0) and those of the palette
// adaptation (nextFreeColour 255, setNewColours 0, remapTable 0).
void InitPictureSettings();

void LoadPicture(std::string_view fileName, std::int16_t x, std::int16_t y, std::int16_t firstCol,
                 std::int16_t firstRow, std::int16_t lastCol, std::int16_t lastRow,
                 display::Palette& palette);

}  // namespace pictures
