#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kiosk/hangul/iconv_johab.hpp"
#include "kiosk/hangul/johab_encoding.hpp"

namespace {

using hangul::JohabCodeOf;
using hangul::JohabString;
using hangul_test::IconvEncode;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char text[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(text, sizeof text, "%02Xh", b);
    out += (out.empty() ? "" : " ") + std::string(text);
  }
  return out.empty() ? "(none)" : out;
}

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// The bytes the encoder gives one character; empty when it has no code.
std::vector<std::uint8_t> OurBytes(char32_t c) {
  const std::uint16_t code = JohabCodeOf(c);
  if (code == 0 && c != 0) return {};
  if (code < 0x80) return {static_cast<std::uint8_t>(code)};
  return {static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)};
}

std::vector<std::uint8_t> Bytes(const JohabString& text) {
  return std::vector<std::uint8_t>(text.bytes.begin(), text.bytes.begin() + text.length);
}

// Compares every character of [first, last] with iconv; returns how many iconv encodes.
int ExpectAgreesWithIconv(char32_t first, char32_t last) {
  int encoded = 0;
  for (char32_t c = first; c <= last; ++c) {
    const auto theirs = IconvEncode("JOHAB", std::u32string(1, c));
    const std::vector<std::uint8_t> ours = OurBytes(c);
    EXPECT_EQ(Hex(ours), Hex(theirs.value_or(std::vector<std::uint8_t>{})))
        << CodePoint(c) << ": Johab code differs from iconv's";
    encoded += theirs ? 1 : 0;
  }
  return encoded;
}

class JohabEncodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!hangul_test::IconvHas("JOHAB")) GTEST_SKIP() << "iconv has no JOHAB";
  }
};

TEST_F(JohabEncodingTest, EverySyllableAgreesWithIconv) {
  EXPECT_EQ(ExpectAgreesWithIconv(0xAC00, 0xD7A3), 11172);
}

TEST_F(JohabEncodingTest, CompatibilityJamoAgreeWithIconv) {
  EXPECT_EQ(ExpectAgreesWithIconv(0x3131, 0x3163), 51);
}

TEST_F(JohabEncodingTest, AsciiAgreesWithIconvWithTheWonSignAt5Ch) {
  // glibc's JOHAB puts the won sign at 5Ch, so the backslash has no code.
  EXPECT_EQ(ExpectAgreesWithIconv(0x00, 0x7F), 127);
  ExpectAgreesWithIconv(0x20A9, 0x20A9);
  EXPECT_EQ(JohabCodeOf(U'\\'), 0);
  EXPECT_EQ(JohabCodeOf(0x20A9), 0x5C);
}

TEST_F(JohabEncodingTest, WholeTextsAgreeWithIconv) {
  const struct {
    JohabString ours;
    std::u32string text;
  } cases[] = {
      {hangul::Johab(u8"(1)    누리샘이 여러분께"), U"(1)    누리샘이 여러분께"},
      {hangul::Johab(u8"원하시는 번호의 키를 눌러만 주세요!"),
       U"원하시는 번호의 키를 눌러만 주세요!"},
      {hangul::Johab(u8"1993년 8월, ㄱㄴㅏ ₩5"), U"1993년 8월, ㄱㄴㅏ ₩5"},
      {hangul::Johab(u8"힣가각갃"), U"힣가각갃"},
  };
  for (const auto& c : cases) {
    const auto theirs = IconvEncode("JOHAB", c.text);
    ASSERT_TRUE(theirs.has_value());
    EXPECT_EQ(Hex(Bytes(c.ours)), Hex(*theirs));
    EXPECT_EQ(c.ours.length, theirs->size());
  }
}

TEST(JohabEncoding, CharactersWithoutACodeGiveNone) {
  // Outside the syllables, the compatibility jamo and ASCII the encoder knows nothing.
  const char32_t none[] = {U'\\',  0x80,   0xE9,   0x1100, 0x3130, 0x3164,
                           0x4E00, 0xABFF, 0xD7A4, 0xFF01, 0x1F600};
  for (char32_t c : none) EXPECT_EQ(JohabCodeOf(c), 0) << CodePoint(c);
}

// The conversions run at compile time and leave only Johab in the program.
constexpr JohabString kHan = hangul::Johab(u8"한");
static_assert(kHan.length == 2 && kHan[1] == 0xD0 && kHan[2] == 0x65);
constexpr JohabString kEui = hangul::Johab(u8"의");
static_assert(kEui.length == 2 && kEui[1] == 0xB7 && kEui[2] == 0x81);

struct TableRow {
  int x;
  JohabString text;
};
constexpr TableRow kTable[] = {
    {20, hangul::JohabOfLength<38>(u8"(1)    누리샘이 여러분께              ")},
    {20, hangul::JohabOfLength<18>(u8"아무키나 누르세용!")},
    {0, hangul::JohabOfLength<0>(u8"")},
};
static_assert(kTable[0].text.length == 38 && kTable[1].text.length == 18);

TEST(JohabEncoding, TablesStateTheirLengthsAndKeepThem) {
  EXPECT_EQ(kTable[0].text.length, 38);
  EXPECT_EQ(kTable[0].text[1], '(');
  EXPECT_EQ(kTable[0].text[38], ' ');
  EXPECT_EQ(kTable[1].text.length, 18);
  EXPECT_EQ(kTable[2].text.length, 0);
  // Past the text the record is zero.
  EXPECT_EQ(kTable[1].text.bytes[18], 0);
}

TEST(JohabEncoding, TheLiteralOperatorGivesTheSameBytes) {
  using namespace hangul::johab_literals;
  constexpr JohabString viaLiteral = u8"누리샘 A"_johab;
  constexpr JohabString viaCall = hangul::Johab(u8"누리샘 A");
  EXPECT_EQ(Hex(Bytes(viaLiteral)), Hex(Bytes(viaCall)));
  EXPECT_EQ(viaLiteral.length, 8);
}

// 127 syllables and one letter: exactly the 255 bytes a text can hold.
constexpr JohabString kFull = hangul::JohabOfLength<255>(
    u8"가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가"  // 32
    u8"가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가"  // 64
    u8"가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가"  // 96
    u8"가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가A");

TEST(JohabEncoding, AFullTextOf255BytesFits) {
  EXPECT_EQ(kFull.length, 255);
  EXPECT_EQ(kFull[253], 0x88);  // the 127th 가 (8861h)
  EXPECT_EQ(kFull[254], 0x61);
  EXPECT_EQ(kFull[255], 'A');
}

TEST(JohabEncoding, AtRunTimeTheSameCodes) {
  // The encoder is usable at run time as well; the glyph tools use it.
  const struct {
    char32_t c;
    std::uint16_t code;
  } cases[] = {
      {0xAC00, 0x8861},  // 가
      {0xD7A3, 0xD3BD},  // 힣
      {0xD55C, 0xD065},  // 한
      {0x3131, 0x8841},  // ㄱ
      {0x3133, 0x8444},  // ㄳ as a final
      {0x314F, 0x8461},  // ㅏ
      {U'A', 0x41},
  };
  for (const auto& c : cases) {
    volatile char32_t input = c.c;
    EXPECT_EQ(JohabCodeOf(input), c.code) << CodePoint(c.c);
  }
}

}  // namespace
