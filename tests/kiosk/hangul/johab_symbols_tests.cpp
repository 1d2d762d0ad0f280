// The special characters' Johab codes against glibc's converter, which was not used to make
// them: every character of the table has the code iconv gives it, and every character that
// iconv puts under lead bytes D9h..DEh is in the table.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>

#include "kiosk/hangul/johab_symbols.hpp"

namespace {

// iconv's Johab code of one character, or none.
class IconvJohab {
 public:
  IconvJohab() : cd_(::iconv_open("JOHAB", "UTF-32LE")) {}
  ~IconvJohab() {
    if (Ready()) ::iconv_close(cd_);
  }
  bool Ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::uint16_t> Code(char32_t c) {
    char in[4] = {static_cast<char>(c), static_cast<char>(c >> 8), static_cast<char>(c >> 16),
                  static_cast<char>(c >> 24)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    if (outPtr - out != 2) return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                      static_cast<unsigned char>(out[1]));
  }

 private:
  iconv_t cd_;
};

TEST(JohabSymbolsTest, EachCodeIsTheOneIconvGives) {
  IconvJohab iconv;
  ASSERT_TRUE(iconv.Ready()) << "glibc has no JOHAB converter";
  ASSERT_GT(hangul::JohabSymbolCount(), 900u);
  for (std::size_t i = 0; i < hangul::JohabSymbolCount(); ++i) {
    const char32_t c = hangul::JohabSymbolCharacter(i);
    EXPECT_EQ(iconv.Code(c), hangul::JohabSymbolCode(c)) << "U+" << std::hex << unsigned(c);
  }
}

TEST(JohabSymbolsTest, EveryCharacterIconvPutsUnderTheSpecialLeadsIsThere) {
  IconvJohab iconv;
  ASSERT_TRUE(iconv.Ready());
  std::size_t found = 0;
  for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::optional<std::uint16_t> code = iconv.Code(c);
    if (!code || (*code >> 8) < 0xD9 || (*code >> 8) > 0xDE) continue;
    ++found;
    EXPECT_EQ(hangul::JohabSymbolCode(c), *code) << "U+" << std::hex << unsigned(c);
  }
  EXPECT_EQ(found, hangul::JohabSymbolCount());
  EXPECT_EQ(hangul::JohabSymbolCode(U'가'), 0);
  EXPECT_EQ(hangul::JohabSymbolCode(U'A'), 0);
}

}  // namespace
