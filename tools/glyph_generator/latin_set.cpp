/*
 * Builds the Latin glyph table by looking up each code's character in the font and copying its 16
 * bytes to the code's place. Before the copy, printable codes are checked against a second source:
 * ASCII against itself, the upper half against iconv. The first disagreement or missing glyph ends
 * the work with an empty result and a message.
 */
#include "latin_set.hpp"

#include <iconv.h>

#include <cstdio>
#include <cstring>

#include "code_page_437.hpp"

namespace glyph_tools {

namespace {

// iconv's idea of an upper-half code page 437 byte; 0 when it has none.
char32_t IconvIbm437(std::uint8_t code) {
  iconv_t cd = iconv_open("UTF-32LE", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[1] = {static_cast<char>(code)};
  std::uint8_t out[4] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1;
  std::size_t outLeft = 4;
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  // Exactly one four-byte character must have come out.
  if (!ok || outLeft != 0) return 0;
  // Joins the bytes lowest first, as UTF-32LE orders them: 80h gives C7 00 00 00, which is U+00C7.
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

}  // namespace

std::vector<std::uint8_t> BuildLatinSet(const UnifontFont& font, std::string& problem) {
  std::vector<std::uint8_t> set(256 * 16, 0);
  for (int code = 0; code < 256; ++code) {
    const char32_t c = kCodePage437[code];
    // The control codes read as graphics here, so only the printable range can be checked.
    if (code >= 0x20 && code != 0x7F) {
      const char32_t expected = code < 0x80 ? static_cast<char32_t>(code) : IconvIbm437(code);
      if (expected != c) {
        char text[96];
        std::snprintf(text, sizeof text, "code page 437 entry %02Xh is U+%04X, iconv says U+%04X",
                      code, static_cast<unsigned>(c), static_cast<unsigned>(expected));
        problem = text;
        return {};
      }
    }
    if (c == 0) continue;  // 00h is blank
    const auto glyph = NarrowGlyph(font, c);
    if (!glyph) {
      char text[64];
      std::snprintf(text, sizeof text, "Unifont has no 8x16 glyph for U+%04X (code %02Xh)",
                    static_cast<unsigned>(c), code);
      problem = text;
      return {};
    }
    // Code 41h, for example, starts at byte 65 x 16 = 1040.
    std::memcpy(set.data() + code * 16, glyph->data(), 16);
  }
  return set;
}

}  // namespace glyph_tools
