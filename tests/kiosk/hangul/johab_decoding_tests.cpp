// Johab decoded to UTF-8, against glibc's iconv: every two-byte code iconv reads as a syllable
// or a letter decodes to the same, every other code (symbols, Hanja, unassigned) to nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiosk/hangul/iconv_johab.hpp"
#include "kiosk/hangul/johab_decoding.hpp"

namespace {

bool IsHangul(const std::string& utf8) {
  if (utf8.size() != 3) return false;
  const char32_t c = (utf8[0] & 0x0F) << 12 | (utf8[1] & 0x3F) << 6 | (utf8[2] & 0x3F);
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3131 && c <= 0x3163);
}

TEST(JohabDecoding, EveryTwoByteCodeDecodesAsIconvReadsItOrToNothing) {
  if (!hangul_test::IconvHas("JOHAB")) GTEST_SKIP() << "iconv has no JOHAB";
  int hangul = 0, dropped = 0;
  for (unsigned code = 0x8000; code <= 0xFFFF; ++code) {
    const std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(code >> 8),
                                             static_cast<std::uint8_t>(code)};
    const std::string ours = hangul::Utf8OfJohab(bytes.data(), bytes.size());
    const std::optional<std::string> theirs = hangul_test::IconvDecode("JOHAB", bytes);
    if (theirs && IsHangul(*theirs)) {
      EXPECT_EQ(ours, *theirs) << std::hex << code;
      ++hangul;
    } else {
      EXPECT_EQ(ours, "") << std::hex << code;
      ++dropped;
    }
  }
  EXPECT_EQ(hangul, 11172 + 51);
  EXPECT_GT(dropped, 4888);  // Hanja alone have 4,888 codes
}

TEST(JohabDecoding, TextsDecodeAsIconvReadsThem) {
  if (!hangul_test::IconvHas("JOHAB")) GTEST_SKIP() << "iconv has no JOHAB";
  const std::u32string texts[] = {U"(1)    누리샘이 여러분께", U"1993년 8월, ㄱㄴㅏ ₩5",
                                  U"웜부팅 방지 장치. 메롱~"};
  for (const std::u32string& text : texts) {
    const auto johab = hangul_test::IconvEncode("JOHAB", text);
    ASSERT_TRUE(johab.has_value());
    EXPECT_EQ(hangul::Utf8OfJohab(johab->data(), johab->size()),
              hangul_test::IconvDecode("JOHAB", *johab).value());
  }
  // A Hanja code (E0h 31h, the first of them) between syllables is left out, and a lead byte
  // at the end without its second byte.
  const std::vector<std::uint8_t> withHanja = {0xD0, 0x65, 0xE0, 0x31, 0xD0, 0x65, 0xD0};
  EXPECT_EQ(hangul::Utf8OfJohab(withHanja.data(), withHanja.size()), "한한");
}

}  // namespace
