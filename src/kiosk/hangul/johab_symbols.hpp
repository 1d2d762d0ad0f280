// The special characters (the symbols of KS X 1001) as Johab codes under lead bytes
// D9h..DEh, whose glyphs come from the optional glyph file Special.Fnt: the code of a Unicode
// character, for texts read at run time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hangul {

// 0 when the character is not one of them.
std::uint16_t JohabSymbolCode(char32_t character);

// The table's characters, for its tests.
std::size_t JohabSymbolCount();
char32_t JohabSymbolCharacter(std::size_t index);

}  // namespace hangul
