// One line of Johab text on the screen, revealed glyph row by glyph row.
//
// Every byte of text is one column of 8 x scaleX pixels and the line is 16 x scaleY pixels
// high, (x, y) its top-left corner. The line is cut, a byte at a time, until its width is
// below 1,024 pixels; then all its glyphs are assembled and each of the 16 glyph rows is
// waited for (rowDelay ms), expanded once and copied scaleY times, until the next screen row
// would lie at or below the bottom of the screen.
//
// Our choices for texts and styles outside what the presentation uses:
// - A lead byte that is the last byte of the text has no second byte: it draws the missing
//   glyph, of which the line shows the left column.
// - scaleX 0 makes every column 0 pixels wide: nothing is drawn, the waits still happen.
//   A scaleX above 31 is drawn as 31, the widest column that the pixel row holds.
// - A hangulSet or latinSet above 1 names no slot of the store: the characters that would
//   come from it draw the missing glyph (its left column for a Latin character).
#pragma once

#include <cstdint>

#include "kiosk/hangul/johab_string.hpp"

namespace hangul {

inline constexpr int TextWidthLimit = 1024;
inline constexpr std::uint8_t TextScaleXMax = 31;

void DrawText(std::int16_t x, std::int16_t y, std::uint16_t rowDelay, const JohabString& text);

}  // namespace hangul
