// A real-sized Hanja font made from oracles nobody here wrote: glibc's iconv gives the
// character of each KS X 1001 Hanja code, GNU Unifont (Debian package unifont) its 16x16
// glyph. Tests skip when Unifont is not installed.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hangul_test {

inline constexpr const char* kUnifontHex = "/usr/share/unifont/unifont.hex";

// Unifont's 16x16 glyphs (lines "XXXX:" followed by 64 hex digits) by code point.
inline const std::map<std::uint32_t, std::vector<std::uint8_t>>& UnifontWideGlyphs() {
  static const auto glyphs = [] {
    std::map<std::uint32_t, std::vector<std::uint8_t>> out;
    std::ifstream in(kUnifontHex);
    std::string line;
    while (std::getline(in, line)) {
      const auto colon = line.find(':');
      if (colon == std::string::npos || line.size() - colon - 1 != 64) continue;
      std::vector<std::uint8_t> glyph(32);
      for (int i = 0; i < 32; ++i) {
        glyph[i] =
            static_cast<std::uint8_t>(std::stoul(line.substr(colon + 1 + 2 * i, 2), nullptr, 16));
      }
      out.emplace(static_cast<std::uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16)),
                  std::move(glyph));
    }
    return out;
  }();
  return glyphs;
}

inline bool UnifontInstalled() {
  return std::ifstream(kUnifontHex).good();
}

// The code point of a two-byte code in charset (e.g. "JOHAB", "EUC-KR"), or none.
inline std::optional<std::uint32_t> CodePointOf(const char* charset, std::uint8_t first,
                                                std::uint8_t second) {
  iconv_t cd = ::iconv_open("UTF-32BE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[2] = {static_cast<char>(first), static_cast<char>(second)};
  unsigned char out[8] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = 2;
  std::size_t outLeft = sizeof out;
  const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4) {
    return std::nullopt;
  }
  return (std::uint32_t{out[0]} << 24) | (out[1] << 16) | (out[2] << 8) | out[3];
}

// The Johab code of Hanja glyph n: 188 a lead byte from E0h, second bytes 31h..7Eh, 91h..FEh.
inline std::pair<std::uint8_t, std::uint8_t> JohabHanjaCode(int n) {
  const int column = n % 188;
  return {static_cast<std::uint8_t>(0xE0 + n / 188),
          static_cast<std::uint8_t>(column < 78 ? 0x31 + column : 0x43 + column)};
}

// The EUC-KR code of the same glyph: rows A1h..FEh of 94 from CAh, the first Hanja row.
inline std::pair<std::uint8_t, std::uint8_t> EucKrHanjaCode(int n) {
  return {static_cast<std::uint8_t>(0xCA + n / 94), static_cast<std::uint8_t>(0xA1 + n % 94)};
}

// The 156,416 bytes of glyph data: glyph n is Unifont's glyph of the character that iconv's
// JOHAB gives for Hanja code n. Empty when a code has no character or glyph (error tells).
inline std::vector<std::uint8_t> UnifontHanjaData(std::string& error) {
  std::vector<std::uint8_t> data;
  data.reserve(4888 * 32);
  const auto& glyphs = UnifontWideGlyphs();
  for (int n = 0; n < 4888; ++n) {
    const auto [lead, second] = JohabHanjaCode(n);
    const auto codePoint = CodePointOf("JOHAB", lead, second);
    const auto glyph = codePoint ? glyphs.find(*codePoint) : glyphs.end();
    if (glyph == glyphs.end()) {
      error = "no Unifont glyph for Hanja " + std::to_string(n);
      return {};
    }
    data.insert(data.end(), glyph->second.begin(), glyph->second.end());
  }
  return data;
}

}  // namespace hangul_test
