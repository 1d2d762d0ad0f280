/*
 * Turns a .hex font file into a map from code point to bitmap bytes, then answers lookups by glyph
 * width. Reading parses each line on its own and keeps the good ones, then asks dpkg for the
 * version. The lookups tell the widths apart by byte count alone.
 */
#include "unifont_hex.hpp"

#include <array>
#include <cstdio>
#include <fstream>

namespace glyph_tools {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Writes c only on success, but bitmap may be left cleared or half filled on failure, so callers
// must check the result first.
bool ParseLine(const std::string& line, char32_t& c, std::vector<std::uint8_t>& bitmap) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  char32_t value = 0;
  for (std::size_t k = 0; k < colon; ++k) {
    const int d = HexDigit(line[k]);
    if (d < 0) return false;
    // Each digit shifts in four bits: "0041" gives 4, then 0x41.
    value = value << 4 | static_cast<char32_t>(d);
  }
  std::string digits = line.substr(colon + 1);
  while (!digits.empty() && (digits.back() == '\r' || digits.back() == ' ')) digits.pop_back();
  // Besides fixing the glyph size, this keeps the length even, so digits[k + 1] below stays in
  // range.
  if (digits.size() != 32 && digits.size() != 64) return false;
  bitmap.clear();
  for (std::size_t k = 0; k < digits.size(); k += 2) {
    const int high = HexDigit(digits[k]);
    const int low = HexDigit(digits[k + 1]);
    if (high < 0 || low < 0) return false;
    bitmap.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  c = value;
  return true;
}

// The Debian package's version, when dpkg knows it; the .hex file itself carries none.
std::string PackageVersion() {
  std::FILE* pipe = popen("dpkg-query -W -f='${Version}' unifont 2>/dev/null", "r");
  if (pipe == nullptr) return {};
  std::array<char, 128> buffer{};
  std::string version;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) version += buffer.data();
  pclose(pipe);
  return version;
}

}  // namespace

UnifontFont ReadUnifontHex(const std::string& path) {
  UnifontFont font;
  std::ifstream in(path);
  if (!in) return font;
  std::string line;
  char32_t c = 0;
  std::vector<std::uint8_t> bitmap;
  while (std::getline(in, line)) {
    // A repeated code point replaces the earlier bitmap.
    if (ParseLine(line, c, bitmap)) font.glyphs[c] = bitmap;
  }
  font.version = PackageVersion();
  return font;
}

std::optional<std::vector<std::uint8_t>> WideGlyph(const UnifontFont& font, char32_t c) {
  const auto found = font.glyphs.find(c);
  // A 16-byte glyph counts as absent here, just like a missing one.
  if (found == font.glyphs.end() || found->second.size() != 32) return std::nullopt;
  return found->second;
}

std::optional<std::vector<std::uint8_t>> NarrowGlyph(const UnifontFont& font, char32_t c) {
  const auto found = font.glyphs.find(c);
  if (found == font.glyphs.end() || found->second.size() != 16) return std::nullopt;
  return found->second;
}

}  // namespace glyph_tools
