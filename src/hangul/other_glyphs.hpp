// Glyphs of the two-byte codes that are not Hangul syllables: symbols (lead D4h), special
// characters (D9h..DEh), Hanja (E0h..F9h, read on demand through the Hanja cache), and the
// missing glyph for every code without one.
#pragma once

#include <array>
#include <cstdint>

namespace hangul {

extern const std::array<std::uint8_t, 32> MissingGlyph;

void SymbolGlyph(std::uint8_t second, std::uint8_t* glyph);
void SpecialGlyph(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph);
void HanjaGlyph(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph);

}  // namespace hangul
