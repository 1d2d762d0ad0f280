// Glyphs of the two-byte codes that are not Hangul syllables: symbols (lead D4h), special
// characters (D9h..DEh), Hanja (E0h..F9h, read on demand through the Hanja cache), and the
// missing glyph for every code without one.
//
// The column of a second byte, shared by the special characters and the Hanja, is
// second - 31h up to 7Eh and second - 43h above, so the second bytes 31h..7Eh and 91h..FEh
// give columns 0..187 and each lead byte covers 188 glyphs.
//
// Special characters: the code (lead, second) draws glyph (lead - D9h) x 188 + column of
// the special data, that is glyphs 0..1,127, the twelve rows of 94 that the six lead bytes
// cover, in order. A second byte outside 31h..7Eh and 91h..FEh names no glyph and draws the
// missing glyph, as does a glyph that would lie past the end of the loaded data.
//
// Hanja: glyph (lead - E0h) x 188 + column, read from the file at 32 bytes a glyph past
// hanjaHeaderSkip. The number is not range-tested: a position outside the file makes the
// read come up short and ends the program.
#pragma once

#include <array>
#include <cstdint>

namespace hangul {

extern const std::array<std::uint8_t, 32> MissingGlyph;

// The column of a second byte as a signed number (negative below 31h).
int SecondByteColumn(std::uint8_t second);

void SymbolGlyph(std::uint8_t second, std::uint8_t* glyph);
void SpecialGlyph(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph);
void HanjaGlyph(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph);

}  // namespace hangul
