#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kiosk/hangul/builtin_glyphs.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/hangul_composer.hpp"
#include "kiosk/hangul/iconv_johab.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "support/test_machine.hpp"

namespace {

using hangul::ChooseJamo;
using hangul::ComposeHangul;
using hangul::JamoChoice;
using Glyph = std::array<std::uint8_t, 32>;

constexpr int kHangulSetBytes = 11520;

std::string Code(std::uint8_t lead, std::uint8_t second) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02Xh", lead, second);
  return text;
}

// A set in the built-in layout in which glyph g (the g-th 32-byte glyph of the set) carries
// g + 1 in the two bytes of its part: initials in bytes 0..1, medials in 2..3, finals in
// 4..5. Composing from it shows which glyph of each part was taken, fills included.
std::vector<std::uint8_t> NumberedSet() {
  std::vector<std::uint8_t> set(kHangulSetBytes, 0);
  for (int g = 0; g < kHangulSetBytes / 32; ++g) {
    const int part = g < 160 ? 0 : g < 248 ? 1 : 2;
    set[g * 32 + part * 2] = static_cast<std::uint8_t>((g + 1) >> 8);
    set[g * 32 + part * 2 + 1] = static_cast<std::uint8_t>((g + 1) & 0xFF);
  }
  return set;
}

// Byte offsets, within their slot, of the three glyphs a numbered-set composition took.
struct TakenOffsets {
  int initial;
  int medial;
  int final;
};

TakenOffsets Taken(const Glyph& glyph) {
  const int initial = (glyph[0] << 8 | glyph[1]) - 1;
  const int medial = (glyph[2] << 8 | glyph[3]) - 1;
  const int final = (glyph[4] << 8 | glyph[5]) - 1;
  return {initial * 32, (medial - 160) * 32, (final - 248) * 32};
}

Glyph Compose(std::uint8_t lead, std::uint8_t second) {
  Glyph glyph;
  glyph.fill(0xEE);  // whatever the buffer held before must not show
  ComposeHangul(lead, second, glyph.data());
  return glyph;
}

Glyph BuiltInGlyphAt(int setOffset) {
  Glyph glyph;
  for (int b = 0; b < 32; ++b) glyph[b] = hangul::BuiltInHangul[setOffset + b];
  return glyph;
}

bool IsBlank(const Glyph& glyph) {
  for (std::uint8_t b : glyph)
    if (b != 0) return false;
  return true;
}

class HangulComposerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string empty = kiosk_test::TestOutputDir() + "/hangul_composer_no_fonts";
    std::filesystem::create_directories(empty);
    hosts::HeadlessOptions options;
    options.directory = empty;
    kiosk_test::PowerOnMachine(options);
    hangul::InitGlyphStore();
  }
  void TearDown() override { hangul::FreeGlyphStore(); }

  void InstallNumbered(std::uint8_t slot) {
    numbered_ = NumberedSet();
    hangul::InstallHangulSet(slot, numbered_.data());
  }

  std::vector<std::uint8_t> numbered_;
};

// Unicode's decomposition of a syllable into lead, vowel and tail.
struct Decomposition {
  int lead;
  int vowel;
  int tail;
};

Decomposition Decompose(char32_t syllable) {
  const int s = static_cast<int>(syllable - 0xAC00);
  return {s / (21 * 28), s / 28 % 21, s % 28};
}

// The vowel groups by shape, in Unicode's vowel order (compatibility jamo U+314F..U+3163).
int VowelNumber(char32_t compatibilityVowel) {
  return static_cast<int>(compatibilityVowel - 0x314F);
}

bool VowelIn(int vowel, std::u32string_view group) {
  for (char32_t c : group)
    if (VowelNumber(c) == vowel) return true;
  return false;
}

// The variants the composition should pick, from the shapes of the jamo.
JamoChoice ExpectedVariants(const Decomposition& d) {
  const std::u32string_view upright = U"ㅏㅐㅑㅒㅓㅔㅕㅖㅣ";
  JamoChoice v{};
  const bool withFinal = d.tail != 0;
  if (!withFinal) {
    v.initialVariant = VowelIn(d.vowel, upright)       ? 0
                       : VowelIn(d.vowel, U"ㅗㅛㅡ")   ? 1
                       : VowelIn(d.vowel, U"ㅜㅠ")     ? 2
                       : VowelIn(d.vowel, U"ㅘㅙㅚㅢ") ? 3
                                                       : 4;  // ㅝ ㅞ ㅟ
  } else {
    v.initialVariant = VowelIn(d.vowel, upright)         ? 5
                       : VowelIn(d.vowel, U"ㅗㅛㅜㅠㅡ") ? 6
                                                         : 7;  // the compound vowels
  }
  // ㄱ and ㅋ are the leads 0 and 15.
  const bool openLead = d.lead == 0 || d.lead == 15;
  v.medialVariant = static_cast<std::uint8_t>((openLead ? 0 : 1) + (withFinal ? 2 : 0));
  v.finalVariant = VowelIn(d.vowel, U"ㅏㅑㅘ")           ? 0
                   : VowelIn(d.vowel, U"ㅓㅕㅚㅝㅟㅢㅣ") ? 1
                   : VowelIn(d.vowel, U"ㅐㅒㅔㅖㅙㅞ")   ? 2
                                                         : 3;  // ㅗ ㅛ ㅜ ㅠ ㅡ
  return v;
}

TEST(HangulComposer, SplitAndVariantsAgreeWithUnicodeForEverySyllable) {
  if (!hangul_test::IconvHas("JOHAB")) GTEST_SKIP() << "iconv has no JOHAB";
  int checked = 0;
  for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
    // The code from iconv, so that the encoder of this project is not its own witness.
    const auto johab = hangul_test::IconvEncode("JOHAB", std::u32string(1, c));
    ASSERT_TRUE(johab && johab->size() == 2);
    const std::uint8_t lead = (*johab)[0];
    const std::uint8_t second = (*johab)[1];
    const Decomposition d = Decompose(c);
    const JamoChoice got = ChooseJamo(lead, second);
    const JamoChoice want = ExpectedVariants(d);
    const std::string where = Code(lead, second);
    ASSERT_EQ(got.initial, d.lead + 1) << where << ": initial index";
    ASSERT_EQ(got.medial, d.vowel + 1) << where << ": medial index";
    ASSERT_EQ(got.final, d.tail) << where << ": final index";
    ASSERT_EQ(got.initialVariant, want.initialVariant) << where << ": initial variant";
    ASSERT_EQ(got.medialVariant, want.medialVariant) << where << ": medial variant";
    ASSERT_EQ(got.finalVariant, want.finalVariant) << where << ": final variant";
    ++checked;
  }
  EXPECT_EQ(checked, 11172);
}

TEST(HangulComposer, EveryCodeOutsideJohabMapsToAFill) {
  // Of the 32 codes of each part only the assigned ones name a jamo.
  int initials = 0, medials = 0, finals = 0;
  for (int code = 0; code < 32; ++code) {
    initials += hangul::InitialIndex[code] != 0;
    medials += hangul::MedialIndex[code] != 0;
    finals += hangul::FinalIndex[code] != 0;
  }
  EXPECT_EQ(initials, 19);
  EXPECT_EQ(medials, 21);
  EXPECT_EQ(finals, 27);
  for (int code : {0, 1, 21, 31})
    EXPECT_EQ(hangul::InitialIndex[code], 0) << "initial code " << code;
  for (int code : {0, 1, 2, 8, 9, 16, 17, 24, 25, 30, 31})
    EXPECT_EQ(hangul::MedialIndex[code], 0) << "medial code " << code;
  for (int code : {0, 1, 18, 30, 31})
    EXPECT_EQ(hangul::FinalIndex[code], 0) << "final code " << code;
}

TEST_F(HangulComposerTest, ReadsTheGlyphsAtTheOffsetsOfTheLayout) {
  InstallNumbered(0);
  const struct {
    std::uint8_t lead, second;
    TakenOffsets offsets;
  } cases[] = {
      // 한: ㅎ in variant 5, ㅏ in variant 3, ㄴ in variant 0.
      {0xD0, 0x65, {3808, 2144, 128}},
      // 8441h: all three fills, variant 0.
      {0x84, 0x41, {0, 0, 0}},
      // 8841h: ㄱ in variant 0 with fill medial and no final.
      {0x88, 0x41, {32, 0, 0}},
      // 의: ㅇ in variant 3, ㅢ in variant 1, no final in variant 1.
      {0xB7, 0x81, {3 * 640 + 12 * 32, 704 + 20 * 32, 896}},
      // 뷁 (ㅂ ㅞ ㄺ): the compound vowel with a final.
      {0xA6, 0xCA, {7 * 640 + 8 * 32, 3 * 704 + 16 * 32, 2 * 896 + 9 * 32}},
      // 갃 (ㄱ ㅏ ㄳ): ㄱ keeps the open medial variant 2.
      {0x88, 0x64, {5 * 640 + 32, 2 * 704 + 32, 3 * 32}},
  };
  for (const auto& c : cases) {
    const TakenOffsets got = Taken(Compose(c.lead, c.second));
    const std::string where = Code(c.lead, c.second);
    EXPECT_EQ(got.initial, c.offsets.initial) << where << ": offset in initials";
    EXPECT_EQ(got.medial, c.offsets.medial) << where << ": offset in medials";
    EXPECT_EQ(got.final, c.offsets.final) << where << ": offset in finals";
  }
}

TEST_F(HangulComposerTest, UnassignedFinalCodesCountAsNoFinal) {
  InstallNumbered(0);
  // 가 with the final codes 18, 30 and 31: the same glyphs as 가 (8861h) itself.
  const TakenOffsets plain = Taken(Compose(0x88, 0x61));
  EXPECT_EQ(plain.initial, 32);  // ㄱ, variant 0
  EXPECT_EQ(plain.medial, 32);   // ㅏ, variant 0
  EXPECT_EQ(plain.final, 0);     // none, variant 0
  for (std::uint8_t second : {0x72, 0x7E, 0x7F}) {
    const TakenOffsets got = Taken(Compose(0x88, second));
    EXPECT_EQ(got.initial, plain.initial) << Code(0x88, second) << ": offset in initials";
    EXPECT_EQ(got.medial, plain.medial) << Code(0x88, second) << ": offset in medials";
    EXPECT_EQ(got.final, plain.final) << Code(0x88, second) << ": offset in finals";
  }
}

TEST_F(HangulComposerTest, SecondBytesJohabDoesNotAllowStillCompose) {
  InstallNumbered(0);
  // 8820h: medial code 1 and final code 0, both fills; ㄱ stands alone.
  const TakenOffsets got = Taken(Compose(0x88, 0x20));
  EXPECT_EQ(got.initial, 32);
  EXPECT_EQ(got.medial, 0);
  EXPECT_EQ(got.final, 0);
}

TEST_F(HangulComposerTest, TheBuiltInSetComposesFillsAsNothing) {
  EXPECT_TRUE(IsBlank(Compose(0x84, 0x41))) << "8441h (fill, fill, none) must be blank";
  // 8841h is the initial ㄱ of variant 0 alone.
  EXPECT_EQ(Compose(0x88, 0x41), BuiltInGlyphAt(hangul::InitialGlyphOffset(0, 1)));
  // 의: the initial of variant 3 and the medial of variant 1; the final adds nothing.
  Glyph eui = BuiltInGlyphAt(hangul::InitialGlyphOffset(3, 12));
  const Glyph medial = BuiltInGlyphAt(hangul::InitialSlotBytes + hangul::MedialGlyphOffset(1, 20));
  for (int b = 0; b < 32; ++b) eui[b] |= medial[b];
  EXPECT_EQ(Compose(0xB7, 0x81), eui);
}

TEST_F(HangulComposerTest, Slot1IsReadWhenTheStyleSelectsIt) {
  InstallNumbered(1);
  hangul::TextStyle.hangulSet = 1;
  const TakenOffsets got = Taken(Compose(0xD0, 0x65));
  EXPECT_EQ(got.initial, 3808);
  EXPECT_EQ(got.medial, 2144);
  EXPECT_EQ(got.final, 128);
  // Slot 0 still holds the built-in set.
  hangul::TextStyle.hangulSet = 0;
  EXPECT_EQ(Compose(0x88, 0x41), BuiltInGlyphAt(hangul::InitialGlyphOffset(0, 1)));
}

TEST_F(HangulComposerTest, Slot1IsBlankUntilASetIsInstalled) {
  hangul::TextStyle.hangulSet = 1;
  EXPECT_TRUE(IsBlank(Compose(0xD0, 0x65))) << "한 from the empty slot 1";
}

}  // namespace
