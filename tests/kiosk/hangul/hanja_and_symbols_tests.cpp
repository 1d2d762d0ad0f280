/*
 * Checks how glyphs for symbols, special characters and Hanja are fetched from their font files,
 * and which glyph stands in when a file or a code gives none. The tests write pattern files, call
 * Start() to fill GlyphStore, then ask for a glyph by its code bytes and compare the 32 bytes with
 * the pattern glyph of the expected number. Files are written before Start(), and hanjaOn is set
 * after it. Whether the Hanja file was read shows in pc::Now(), which DOS calls move forward, and
 * in GlyphStore.HanjaCache.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "glyph_fixture.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/hanja_and_symbols.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "pc/clock.hpp"
#include "pc/speed.hpp"
#include "unifont_hanja.hpp"

namespace {

using hangul::GlyphStore;
using hangul_test::Bytes;
using hangul_test::FontHeader;
using hangul_test::PatternFont;
using hangul_test::PatternGlyph;

Bytes Missing() {
  return Bytes(hangul::MissingGlyph.begin(), hangul::MissingGlyph.end());
}

// Names a code in failure messages, as in "D4h 41h"; that takes 8 of the 16 characters with the
// closing zero.
std::string Code(std::uint8_t lead, std::uint8_t second) {
  char text[16];
  std::snprintf(text, sizeof text, "%02Xh %02Xh", lead, second);
  return text;
}

// The buffer holds one 16 by 16 glyph, two bytes a row, which is the size HanjaGlyph fills.
Bytes Hanja(std::uint8_t lead, std::uint8_t second) {
  Bytes glyph(32);
  hangul::HanjaGlyph(lead, second, glyph.data());
  return glyph;
}

class HanjaAndSymbolsTest : public hangul_test::GlyphFixture {};

TEST(MissingGlyphTest, IsABoxWithBothDiagonals) {
  for (int r = 0; r < 16; ++r) {
    // The high byte is the left half of the row, so bit 15 is pixel 0 and the shift below counts
    // from the left.
    const int row = hangul::MissingGlyph[2 * r] << 8 | hangul::MissingGlyph[2 * r + 1];
    for (int c = 0; c < 16; ++c) {
      const bool ink = (row >> (15 - c)) & 1;
      bool expected = false;
      if (r == 1 || r == 14) expected = c >= 1 && c <= 14;
      // Sides at pixels 1 and 14, diagonals at r and 15 - r: row 2 has ink at 1, 2, 13 and 14.
      // Rows 0 and 15 stay blank, as does the outermost pixel on both sides.
      if (r >= 2 && r <= 13) expected = c == 1 || c == 14 || c == r || c == 15 - r;
      EXPECT_EQ(ink, expected) << "missing glyph row " << r << ", pixel " << c;
    }
  }
}

TEST_F(HanjaAndSymbolsTest, SymbolsComeFromTheFileBelow80h) {
  WriteFile("HSpe.Fnt", PatternFont(4096, FontHeader()));
  Start();
  ASSERT_EQ(GlyphStore.symbolsReady, 1);
  struct Case {
    std::uint8_t second;
    bool drawn;
  };
  // 4,096 bytes are 128 glyphs. 7Fh is the last, at bytes 4,064 to 4,095, and 80h would begin just
  // past the end.
  for (const Case& c : {Case{0x41, true}, Case{0x00, true}, Case{0x7F, true}, Case{0x80, false},
                        Case{0xA1, false}, Case{0xFF, false}}) {
    Bytes glyph(32);
    hangul::SymbolGlyph(c.second, glyph.data());
    EXPECT_EQ(glyph, c.drawn ? PatternGlyph(c.second) : Missing()) << Code(0xD4, c.second);
  }
  // D4h 41h is bytes 2,080..2,111 of the symbols.
  Bytes glyph(32);
  hangul::SymbolGlyph(0x41, glyph.data());
  EXPECT_EQ(glyph, Bytes(GlyphStore.symbols + 2080, GlyphStore.symbols + 2112));
}

TEST_F(HanjaAndSymbolsTest, WithoutTheirFilesSymbolsSpecialsAndHanjaAreMissing) {
  Start();
  hangul::TextStyle.hanjaOn = 1;
  // The clock is simulated and file access costs time on it, so an unchanged reading proves that
  // no DOS call was made.
  const pc::Nanoseconds before = pc::Now();
  Bytes glyph(32);
  hangul::SymbolGlyph(0x41, glyph.data());
  EXPECT_EQ(glyph, Missing()) << Code(0xD4, 0x41);
  hangul::SpecialGlyph(0xD9, 0x31, glyph.data());
  EXPECT_EQ(glyph, Missing()) << Code(0xD9, 0x31);
  EXPECT_EQ(Hanja(0xE0, 0x31), Missing()) << Code(0xE0, 0x31);
  EXPECT_EQ(pc::Now(), before) << "no file was looked at";
}

TEST_F(HanjaAndSymbolsTest, SpecialCodesNumberTheirGlyphs188ALeadByte) {
  WriteFile("Special.Fnt", PatternFont(37792));
  Start();
  ASSERT_EQ(GlyphStore.specialsReady, 1);
  struct Case {
    std::uint8_t lead, second;
    int glyph;  // -1: the missing glyph
  };
  // Second bytes 31h to 7Eh give 0 to 77, and 91h to FEh go on with 78 to 187. DBh A1h is two full
  // leads (376) plus 78 + 16, which is 470. The -1 cases lie just outside the edges of the two
  // runs, apart from 00h, which is far below them.
  const Case cases[] = {
      {0xD9, 0x31, 0},   {0xD9, 0x7E, 77},  {0xD9, 0x91, 78},   {0xD9, 0xFE, 187},
      {0xDA, 0x31, 188}, {0xDB, 0xA1, 470}, {0xDE, 0xFE, 1127}, {0xD9, 0x30, -1},
      {0xD9, 0x7F, -1},  {0xD9, 0x90, -1},  {0xDE, 0xFF, -1},   {0xDA, 0x00, -1},
  };
  for (const Case& c : cases) {
    Bytes glyph(32);
    hangul::SpecialGlyph(c.lead, c.second, glyph.data());
    EXPECT_EQ(glyph, c.glyph < 0 ? Missing() : PatternGlyph(c.glyph))
        << Code(c.lead, c.second) << ", expected glyph " << c.glyph;
  }
}

TEST_F(HanjaAndSymbolsTest, ASpecialGlyphPastTheLoadedDataIsMissing) {
  WriteFile("Special.Fnt", PatternFont(37792));
  Start();
  // Glyph 2 ends at byte 96 and fits; glyph 3 would need bytes up to 128, so a glyph that is
  // partly loaded counts as missing.
  GlyphStore.specialsSize = 100;  // as if less had been loaded: glyphs 0..2 lie within
  Bytes glyph(32);
  hangul::SpecialGlyph(0xD9, 0x33, glyph.data());
  EXPECT_EQ(glyph, PatternGlyph(2));
  hangul::SpecialGlyph(0xD9, 0x34, glyph.data());
  EXPECT_EQ(glyph, Missing());
  GlyphStore.specialsSize = 37792;
}

TEST_F(HanjaAndSymbolsTest, HanjaCodesNameTheirGlyphInTheFile) {
  struct Case {
    std::uint8_t lead, second;
    int glyph;
  };
  // The numbering within a lead is that of the specials, counted from E0h: EFh A0h is 15 * 188 +
  // 78 + 15 = 2,913. F9h FEh is the last of the 4,888 glyphs in 156,416 bytes.
  const Case cases[] = {{0xE0, 0x31, 0},   {0xE0, 0x7E, 77},   {0xE0, 0x91, 78},
                        {0xE1, 0x31, 188}, {0xEF, 0xA0, 2913}, {0xF9, 0xFE, 4887}};
  for (bool header : {false, true}) {
    WriteFile("HanJa.Fnt", PatternFont(156416, header ? FontHeader() : Bytes{}));
    Start();
    hangul::TextStyle.hanjaOn = 1;
    for (const Case& c : cases) {
      EXPECT_EQ(Hanja(c.lead, c.second), PatternGlyph(c.glyph))
          << Code(c.lead, c.second) << (header ? " after a header" : " without a header");
    }
    // Six different codes are six misses. The second pass must count six again, so no entry may
    // survive from the first.
    EXPECT_EQ(GlyphStore.HanjaCache.count, std::size(cases));
    // The next pass calls Start() again on a file of the other layout, so this store is given up
    // first.
    FreeStore();
  }
}

TEST_F(HanjaAndSymbolsTest, WithHanjaOffNoHanjaFileAccessHappens) {
  WriteFile("HanJa.Fnt", PatternFont(156416));
  Start();
  ASSERT_EQ(GlyphStore.hanjaReady, 1);
  // Start() has already accepted the file, so from here an attempt to open it would end the
  // program instead of passing unnoticed.
  RemoveFile("HanJa.Fnt");
  const pc::Nanoseconds before = pc::Now();
  EXPECT_EQ(Hanja(0xE0, 0x31), Missing());
  EXPECT_EQ(GlyphStore.HanjaCache.count, 0);
  EXPECT_EQ(pc::Now(), before);
}

TEST_F(HanjaAndSymbolsTest, TheSameHanjaTwiceReadsTheFileOnce) {
  WriteFile("HanJa.Fnt", PatternFont(156416, FontHeader()));
  Start();
  hangul::TextStyle.hanjaOn = 1;
  pc::Nanoseconds before = pc::Now();
  EXPECT_EQ(Hanja(0xE1, 0x31), PatternGlyph(188));
  // Open, seek, read and close each cost a DOS call.
  EXPECT_GE(pc::Now() - before, 4 * pc::speed::kDosCall) << "the miss read the file";
  // With the file gone, a second read would end the program.
  RemoveFile("HanJa.Fnt");
  before = pc::Now();
  EXPECT_EQ(Hanja(0xE1, 0x31), PatternGlyph(188));
  EXPECT_EQ(pc::Now(), before) << "the hit touched the file";
  EXPECT_EQ(GlyphStore.HanjaCache.count, 1);
  EXPECT_EQ(GlyphStore.HanjaCache.slots[0].code, 0xE131);
}

TEST_F(HanjaAndSymbolsTest, The512thDistinctHanjaIsReadOnEachUse) {
  WriteFile("HanJa.Fnt", PatternFont(156416));
  Start();
  hangul::TextStyle.hanjaOn = 1;
  // Fills the cache to its limit: 511 different codes are kept, and later ones must not push them
  // out.
  for (int n = 0; n < 511; ++n) {
    const auto [lead, second] = hangul_test::JohabHanjaCode(n);
    ASSERT_EQ(Hanja(lead, second), PatternGlyph(n)) << Code(lead, second);
  }
  ASSERT_EQ(GlyphStore.HanjaCache.count, 511);
  const auto [lead, second] = hangul_test::JohabHanjaCode(4000);
  EXPECT_EQ(Hanja(lead, second), PatternGlyph(4000));
  EXPECT_EQ(GlyphStore.HanjaCache.count, 511);
  // The last slot, index 511, takes the glyph being read but is left out of count, so a lookup
  // does not find it there next time.
  EXPECT_EQ(GlyphStore.HanjaCache.slots[511].code, lead * 256 + second);

  // A file with other glyphs: the 512th shows them at once, the first 511 never do.
  Bytes changed = PatternFont(156416);
  // Inverting the bytes makes a glyph read from the new file differ in every bit from its cached
  // copy.
  for (std::uint8_t& b : changed) b ^= 0xFF;
  WriteFile("HanJa.Fnt", changed);
  Bytes inverted = PatternGlyph(4000);
  for (std::uint8_t& b : inverted) b ^= 0xFF;
  EXPECT_EQ(Hanja(lead, second), inverted) << "the 512th was not read again";
  EXPECT_EQ(GlyphStore.HanjaCache.count, 511);

  // Without the file, these glyphs can come from nowhere but the cache.
  RemoveFile("HanJa.Fnt");
  const pc::Nanoseconds before = pc::Now();
  for (int n = 0; n < 511; ++n) {
    const auto [l, s] = hangul_test::JohabHanjaCode(n);
    ASSERT_EQ(Hanja(l, s), PatternGlyph(n)) << Code(l, s) << " was displaced";
  }
  EXPECT_EQ(pc::Now(), before);
}

TEST_F(HanjaAndSymbolsTest, GlyphNumberMinusOneAfterAHeaderDrawsTheHeader) {
  const Bytes header = FontHeader();
  WriteFile("HanJa.Fnt", PatternFont(156416, header));
  Start();
  hangul::TextStyle.hanjaOn = 1;
  // E0h 30h is one below the first code, so its offset is 32 - 32 = 0, where the 32-byte header
  // lies. The position is inside the file, and the read succeeds.
  EXPECT_EQ(Hanja(0xE0, 0x30), header);
}

using HanjaAndSymbolsDeathTest = HanjaAndSymbolsTest;

TEST_F(HanjaAndSymbolsDeathTest, AHanjaPositionOutsideTheFileEndsTheProgram) {
  struct Case {
    std::uint8_t lead, second;
    bool header;
  };
  // E0h 20h is glyph -17, before the file; F9h FFh is glyph 4,888, at the end of the data;
  // E0h 30h is glyph -1, before the data when there is no header.
  const Case cases[] = {{0xE0, 0x20, false},
                        {0xE0, 0x20, true},
                        {0xF9, 0xFF, false},
                        {0xF9, 0xFF, true},
                        {0xE0, 0x30, false}};
  // EXPECT_EXIT runs its block in a child process, so the store started there never reaches this
  // one and needs no FreeStore() between cases. F9h FFh with a header seeks to 32 + 156,416,
  // exactly the end of the file.
  for (const Case& c : cases) {
    WriteFile("HanJa.Fnt", PatternFont(156416, c.header ? FontHeader() : Bytes{}));
    EXPECT_EXIT(
        {
          Start();
          hangul::TextStyle.hanjaOn = 1;
          Hanja(c.lead, c.second);
        },
        ::testing::ExitedWithCode(100), "Runtime error 100")
        << Code(c.lead, c.second) << (c.header ? " after a header" : " without a header");
  }
}

// Start() finds the file, and the first uncached glyph then has to open it again. Exit code 2, not
// 100, keeps a missing file apart from a position outside it.
TEST_F(HanjaAndSymbolsDeathTest, AHanjaFileGoneSinceItsCheckEndsTheProgramOnAMiss) {
  WriteFile("HanJa.Fnt", PatternFont(156416));
  EXPECT_EXIT(
      {
        Start();
        hangul::TextStyle.hanjaOn = 1;
        RemoveFile("HanJa.Fnt");
        Hanja(0xE0, 0x31);
      },
      ::testing::ExitedWithCode(2), "Runtime error 2");
}

// Replaces the pattern with real glyphs, so that a wrong order of the characters shows and not
// just a wrong offset.
class UnifontHanjaTest : public HanjaAndSymbolsTest {
 protected:
  void SetUp() override {
    HanjaAndSymbolsTest::SetUp();
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so data_ is not built
    // without the font.
    if (!hangul_test::UnifontInstalled()) GTEST_SKIP() << "Unifont is not installed";
    std::string error;
    data_ = hangul_test::UnifontHanjaData(error);
    ASSERT_EQ(data_.size(), 156416u) << error;
  }

  Bytes data_;
};

TEST_F(UnifontHanjaTest, HanjaCodesDrawUnifontsGlyphsInKsX1001Order) {
  const auto& unifont = hangul_test::UnifontWideGlyphs();
  WriteFile("HanJa.Fnt", data_);
  Start();
  ASSERT_EQ(GlyphStore.hanjaReady, 1);
  hangul::TextStyle.hanjaOn = 1;
  EXPECT_EQ(Hanja(0xE0, 0x31), unifont.at(0x4F3D)) << "E0h 31h is U+4F3D";
  EXPECT_EQ(Hanja(0xE1, 0x31), Bytes(data_.begin() + 188 * 32, data_.begin() + 189 * 32));
  EXPECT_EQ(Hanja(0xF9, 0xFE), Bytes(data_.end() - 32, data_.end()));
  EXPECT_EQ(Hanja(0xF9, 0xFE), unifont.at(0x8A70)) << "F9h FEh is U+8A70";
  // The same glyphs by their EUC-KR codes, a numbering of its own: rows of 94 from CAh A1h.
  for (int n : {0, 77, 78, 93, 94, 187, 188, 2444, 4887}) {
    // The numbers sit on the seams of both numberings: 77 and 78 around the gap in the second
    // byte, 93 and 94 around the end of an EUC-KR row, 187 and 188 around the end of a Johab lead.
    // 2,444 opens a row in both (13 * 188 and 26 * 94).
    const auto [lead, second] = hangul_test::JohabHanjaCode(n);
    const auto [row, cell] = hangul_test::EucKrHanjaCode(n);
    const auto codePoint = hangul_test::CodePointOf("EUC-KR", row, cell);
    ASSERT_TRUE(codePoint.has_value()) << "EUC-KR " << Code(row, cell);
    EXPECT_EQ(Hanja(lead, second), unifont.at(*codePoint))
        << Code(lead, second) << " and EUC-KR " << Code(row, cell) << " (glyph " << n << ")";
  }
}

}  // namespace
