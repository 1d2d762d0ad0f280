// GNU Unifont's .hex format: one glyph a line, "CODEPOINT:BITMAP" in hexadecimal, the
// bitmap 16 rows of 8 pixels (32 digits) or of 16 pixels (64 digits), most significant bit
// leftmost.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glyph_tools {

struct UnifontFont {
  std::map<char32_t, std::vector<std::uint8_t>> glyphs;  // 16 or 32 bytes each
  std::string version;                                   // as the package names it, if known
};

// Empty glyphs map when the file cannot be read; lines that do not parse are skipped.
UnifontFont ReadUnifontHex(const std::string& path);

// The 16x16 bitmap of a full-width glyph (32 bytes), if the font has one.
std::optional<std::vector<std::uint8_t>> WideGlyph(const UnifontFont& font, char32_t c);
// The 8x16 bitmap of a half-width glyph (16 bytes), if the font has one.
std::optional<std::vector<std::uint8_t>> NarrowGlyph(const UnifontFont& font, char32_t c);

inline const char* kUnifontHexPath = "/usr/share/unifont/unifont.hex";

}  // namespace glyph_tools
