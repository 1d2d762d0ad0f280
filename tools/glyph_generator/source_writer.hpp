// Writes the built-in glyph sets as a C++ source file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyph_tools {

struct GlyphSource {
  std::vector<std::uint8_t> hangul;  // 11,520 bytes
  std::vector<std::uint8_t> latin;   // 4,096 bytes
  std::string unifontVersion;
  std::string fitSummary;  // the measured fit, one line
  std::string command;     // how the data was made
};

bool WriteGlyphSource(const GlyphSource& source, const std::string& path);

}  // namespace glyph_tools
