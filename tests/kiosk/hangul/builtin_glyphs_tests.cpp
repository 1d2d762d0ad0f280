/*
 * Checks the built-in glyph tables against an outside witness and against simple shape rules. For
 * the Latin set, iconv turns a code page 437 byte into a code point, and that code point looks up
 * the expected 16 rows in the installed Unifont file; without the file those comparisons are
 * skipped. The shape and blank-fill tests need no font file and run everywhere.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "kiosk/hangul/builtin_glyphs.hpp"
#include "kiosk/hangul/hangul_composer.hpp"

namespace {

constexpr const char* kUnifont = "/usr/share/unifont/unifont.hex";

// Unifont's 8x16 glyphs (32 hex digits) by code point.
std::map<char32_t, std::vector<std::uint8_t>> UnifontNarrowGlyphs() {
  std::map<char32_t, std::vector<std::uint8_t>> out;
  std::ifstream in(kUnifont);
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    // Keeps narrow glyphs only: in "0041:" plus 32 digits the colon is at 4 and the size is 37,
    // and 37 - 4 - 1 gives 32. Wider glyphs have more digits and drop out.
    if (colon == std::string::npos || line.size() - colon - 1 != 32) continue;
    std::vector<std::uint8_t> glyph(16);
    for (int i = 0; i < 16; ++i) {
      glyph[i] =
          static_cast<std::uint8_t>(std::stoul(line.substr(colon + 1 + 2 * i, 2), nullptr, 16));
    }
    out.emplace(static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16)), glyph);
  }
  return out;
}

// The character glibc's IBM437 gives a code page 437 byte.
char32_t Ibm437(std::uint8_t code) {
  // Naming the byte order keeps iconv from writing a byte order mark, so one character fills the
  // four output bytes exactly.
  iconv_t cd = ::iconv_open("UTF-32LE", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[1] = {static_cast<char>(code)};
  unsigned char out[4] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1;
  std::size_t outLeft = 4;
  const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  // 0 stands for failure, which is unambiguous here because the caller starts at 20h and never
  // asks for code 0.
  if (result == static_cast<std::size_t>(-1) || outLeft != 0) return 0;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

std::vector<std::uint8_t> LatinGlyph(int code) {
  // A glyph is 16 bytes, one per row, stored in code order: code 41h starts at 65 * 16 = 1040.
  return std::vector<std::uint8_t>(hangul::BuiltInLatin.begin() + code * 16,
                                   hangul::BuiltInLatin.begin() + code * 16 + 16);
}

TEST(BuiltInLatin, PrintableCodesAreUnifontsGlyphsOfIbm437) {
  if (!std::ifstream(kUnifont).good()) GTEST_SKIP() << "Unifont is not installed";
  const auto unifont = UnifontNarrowGlyphs();
  int compared = 0;
  for (int code = 0x20; code <= 0xFF; ++code) {
    if (code == 0x7F) continue;  // iconv knows 7Fh only as a control code
    const char32_t c = Ibm437(static_cast<std::uint8_t>(code));
    ASSERT_NE(c, 0u) << "iconv has no IBM437 character for code " << code;
    const auto found = unifont.find(c);
    ASSERT_NE(found, unifont.end()) << "Unifont has no 8x16 glyph for code " << code;
    EXPECT_EQ(LatinGlyph(code), found->second) << "Latin glyph " << std::hex << code << "h";
    ++compared;
  }
  // 20h to FFh are 224 codes, less the skipped 7Fh.
  EXPECT_EQ(compared, 223);
}

TEST(BuiltInLatin, TheGraphicsOfTheControlCodes) {
  if (!std::ifstream(kUnifont).good()) GTEST_SKIP() << "Unifont is not installed";
  const auto unifont = UnifontNarrowGlyphs();
  EXPECT_EQ(LatinGlyph(0x00), std::vector<std::uint8_t>(16, 0)) << "00h must be blank";
  // The pairs are spelled out because iconv would give control characters for these codes, not the
  // pictures shown for them.
  const struct {
    int code;
    char32_t c;
  } cases[] = {{0x01, 0x263A}, {0x03, 0x2665}, {0x0E, 0x266B},
               {0x18, 0x2191}, {0x1F, 0x25BC}, {0x7F, 0x2302}};
  for (const auto& c : cases) {
    EXPECT_EQ(LatinGlyph(c.code), unifont.at(c.c)) << "Latin glyph " << std::hex << c.code << "h";
  }
}

TEST(BuiltInLatin, ShadeLineAndBlockLookAsTheyShould) {
  // Independent of Unifont: the shapes the presentation's boxes rely on.
  const std::vector<std::uint8_t> full(16, 0xFF);
  EXPECT_EQ(LatinGlyph(0xDB), full) << "DBh full block";
  int lineRows = 0;
  for (std::uint8_t row : LatinGlyph(0xC4)) lineRows += row == 0xFF;
  EXPECT_EQ(lineRows, 1) << "C4h: one full row, the horizontal line";
  int shadeInk = 0;
  for (std::uint8_t row : LatinGlyph(0xB0)) shadeInk += __builtin_popcount(row);
  // The glyph has 16 * 8 = 128 pixels, so a light shade must ink more than an eighth and less than
  // half of them.
  EXPECT_GT(shadeInk, 16) << "B0h light shade";
  EXPECT_LT(shadeInk, 64) << "B0h light shade";
}

bool IsBlankAt(int offset) {
  for (int b = 0; b < 32; ++b)
    if (hangul::BuiltInHangul[offset + b] != 0) return false;
  return true;
}

TEST(BuiltInHangul, EveryFillGlyphIsBlank) {
  const struct {
    const char* part;
    int base, variants, count;
  } parts[] = {
      {"initials", 0, hangul::InitialVariants, hangul::InitialCount},
      {"medials", hangul::InitialSlotBytes, hangul::MedialVariants, hangul::MedialCount},
      {"finals", hangul::InitialSlotBytes + hangul::MedialSlotBytes, hangul::FinalVariants,
       hangul::FinalCount},
  };
  for (const auto& p : parts) {
    for (int v = 0; v < p.variants; ++v) {
      // The fill is glyph 0 of each variant. Medial variants are 704 bytes apart, so variant 2 has
      // its fill at 5120 + 2 * 704 = 6528. Ink there would show in syllables that lack the part,
      // since composing merges the glyphs of all three parts.
      const int offset = p.base + v * p.count * 32;
      EXPECT_TRUE(IsBlankAt(offset))
          << p.part << " variant " << v << ": fill glyph at offset " << offset << " has ink";
    }
  }
}

}  // namespace
