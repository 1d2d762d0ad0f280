// The PCX picture loader: decodes a run-length encoded PCX file onto the 256-colour screen,
// row by row as it decodes, after putting the picture's colours into the DAC.
//
// Header fields read (little-endian words), from the first 70 bytes of the file:
//   3 BitsPerPixel   8 Xmax   10 Ymax   16 Colormap (48 bytes)   65 NPlanes   66 BytesPerLine
// Image data starts at offset 128; a 256-colour picture's palette is the file's last 768 bytes.
//
// Header values are trusted as far as the working storage allows and clipped beyond it: a
// decoded line keeps only its first 1024 bytes, an expanded line its first 1024 pixels, and a
// row never shows more columns than its line decoded. Rows are still counted exactly as the
// file's codes say, so a clipped file stays in step with its rows.
//
// A picture placed left of or above the screen (negative x or y) is drawn from screen column
// or row 0, starting that many picture columns or rows later.
//
// With remapPictures, the pixels become indices into the current colours, so the DAC gets the
// current colours with the entries the remap added (when applyPalette is 1); the palette
// argument keeps the picture's own colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "kiosk/display/palette.hpp"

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

// Publishes what became of the file: opened (and drawn as far as it goes), or failed, with
// why.
void LoadPicture(std::string_view fileName, std::int16_t x, std::int16_t y, std::int16_t firstCol,
                 std::int16_t firstRow, std::int16_t lastCol, std::int16_t lastRow,
                 display::Palette& palette);

// What a scene opening would make of a whole PCX file, wanting rows 0 to screenRows at most:
// the header fields the loader reads, a 256-colour picture's palette (its 768 bytes as in the
// file), how many of the rows wanted the image data holds (decoded by the loader's own
// decoder, from memory), and what keeps it from being shown.
struct PictureInspection {
  enum class Problem : std::uint8_t {
    None,
    TooShortForHeader,   // the header read fails: Runtime error 100
    NotPcx,              // its first byte is not 0Ah
    TooShortForPalette,  // a 256-colour picture without room for its palette: Runtime error 100
    KindNotDrawn,        // neither 256 colours, 16 colours in four planes nor monochrome
    SeveralPlanes,       // 8 bits a pixel in more than one plane (24-bit colour): drawn wrong
    ImageDataEnds,       // fewer rows than wanted
  };
  Problem problem = Problem::None;
  std::uint8_t bitsPerPixel = 0;
  std::uint8_t planes = 0;
  std::uint16_t xMax = 0;
  std::uint16_t yMax = 0;
  std::uint16_t bytesPerLine = 0;
  std::span<const std::uint8_t> palette;
  std::int32_t rowsWanted = 0;
  std::int32_t rowsDecoded = 0;
};
PictureInspection InspectPicture(std::span<const std::uint8_t> file, std::int32_t screenRows);

// Working storage of one load: the decoded line (all planes of it) and the line expanded to
// one byte a pixel.
inline constexpr std::size_t kLineBufferSize = 1024;
inline constexpr std::size_t kPixelBufferSize = 1024;

// A 16-colour line of four planes, bytesPerLine bytes each, one after the other, to one byte
// a pixel: bit 7 first, plane n adding 2^n. Plane bytes beyond the end of line count as 0.
// Returns the pixels written: 8 x bytesPerLine, cut to the size of pixels.
std::size_t MergePlanes(std::span<const std::uint8_t> line, std::uint16_t bytesPerLine,
                        std::span<std::uint8_t> pixels);

// A monochrome line to one byte a pixel: 15 for a set bit, 0 for a clear one, bit 7 first.
// Line bytes beyond the end of line count as 0. Returns the pixels written: 8 x bytesPerLine,
// cut to the size of pixels.
std::size_t ExpandMono(std::span<const std::uint8_t> line, std::uint16_t bytesPerLine,
                       std::span<std::uint8_t> pixels);

}  // namespace pictures
