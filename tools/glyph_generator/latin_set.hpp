// The 8x16 Latin set in code page 437 order, from Unifont's half-width glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "unifont_hex.hpp"

namespace glyph_tools {

// 4,096 bytes; empty with problem set when Unifont lacks a glyph or the code page table
// disagrees with iconv's IBM437.
std::vector<std::uint8_t> BuildLatinSet(const UnifontFont& font, std::string& problem);

}  // namespace glyph_tools
