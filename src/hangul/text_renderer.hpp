// One line of Johab text on the screen, revealed glyph row by glyph row.
#pragma once

#include <cstdint>

#include "hangul/johab_string.hpp"

namespace hangul {

void DrawText(std::int16_t x, std::int16_t y, std::uint16_t rowDelay, const JohabString& text);

}  // namespace hangul
