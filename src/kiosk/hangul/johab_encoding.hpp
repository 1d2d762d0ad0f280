// UTF-8 to Johab at compile time, so that the presentation's texts read as Korean in the
// source while the program holds Johab:
//
//   constexpr hangul::JohabString kTitle = hangul::Johab(u8"누리샘");
//   constexpr auto kItem = hangul::JohabOfLength<38>(u8"(1)    누리샘이 여러분께              ");
//   using namespace hangul::johab_literals;  constexpr auto kPrompt = u8"아무키나"_johab;
//
// Encoded: ASCII as one byte each, except that 5Ch is the won sign (U+20A9) and the
// backslash has no code; the 11,172 modern syllables; the compatibility jamo U+3131..U+3163
// (a consonant that can begin a syllable as an initial with fill vowel, the clusters as a
// final, the vowels as a medial between fills). Any other character, malformed UTF-8, more
// than 255 bytes of Johab or a length other than the one a table states stops the build; the
// error names the fault (CharacterHasNoJohabCode, MalformedUtf8, TextLongerThan255Bytes,
// JohabLengthDiffersFromTable).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kiosk/hangul/johab_string.hpp"

namespace hangul {

namespace johab_detail {

// Not constexpr on purpose: reaching one of these in a constant expression is the compile
// error, and its name is the message.
inline void CharacterHasNoJohabCode() {}
inline void MalformedUtf8() {}
inline void TextLongerThan255Bytes() {}
inline void JohabLengthDiffersFromTable() {}

inline constexpr char32_t kFirstSyllable = 0xAC00;  // 가
inline constexpr char32_t kLastSyllable = 0xD7A3;   // 힣
inline constexpr int kVowelCount = 21;
inline constexpr int kTailCount = 28;
inline constexpr char32_t kWonSign = 0x20A9;

// Johab's 5-bit medial code of each vowel, in Unicode's order of the vowels.
inline constexpr std::array<std::uint8_t, kVowelCount> kMedialCodeOfVowel = {
    0x03,  // ㅏ
    0x04,  // ㅐ
    0x05,  // ㅑ
    0x06,  // ㅒ
    0x07,  // ㅓ
    0x0A,  // ㅔ
    0x0B,  // ㅕ
    0x0C,  // ㅖ
    0x0D,  // ㅗ
    0x0E,  // ㅘ
    0x0F,  // ㅙ
    0x12,  // ㅚ
    0x13,  // ㅛ
    0x14,  // ㅜ
    0x15,  // ㅝ
    0x16,  // ㅞ
    0x17,  // ㅟ
    0x1A,  // ㅠ
    0x1B,  // ㅡ
    0x1C,  // ㅢ
    0x1D,  // ㅣ
};

// Johab's 5-bit final code of each final, in Unicode's order; the first is "no final".
inline constexpr std::array<std::uint8_t, kTailCount> kFinalCodeOfTail = {
    0x01,  // none
    0x02,  // ㄱ
    0x03,  // ㄲ
    0x04,  // ㄳ
    0x05,  // ㄴ
    0x06,  // ㄵ
    0x07,  // ㄶ
    0x08,  // ㄷ
    0x09,  // ㄹ
    0x0A,  // ㄺ
    0x0B,  // ㄻ
    0x0C,  // ㄼ
    0x0D,  // ㄽ
    0x0E,  // ㄾ
    0x0F,  // ㄿ
    0x10,  // ㅀ
    0x11,  // ㅁ
    0x13,  // ㅂ
    0x14,  // ㅄ
    0x15,  // ㅅ
    0x16,  // ㅆ
    0x17,  // ㅇ
    0x18,  // ㅈ
    0x19,  // ㅊ
    0x1A,  // ㅋ
    0x1B,  // ㅌ
    0x1C,  // ㅍ
    0x1D,  // ㅎ
};

inline constexpr std::uint8_t kInitialCodeOfFirstLead = 0x02;  // ㄱ; the leads follow in order
inline constexpr std::uint8_t kFillInitialCode = 0x01;
inline constexpr std::uint8_t kFillMedialCode = 0x02;
inline constexpr std::uint8_t kNoFinalCode = 0x01;

// A compatibility consonant stands alone as an initial where it can begin a syllable and as
// a final otherwise; number is its place among Unicode's leads or finals.
struct CompatConsonant {
  bool asInitial;
  std::uint8_t number;
};

inline constexpr char32_t kFirstCompatConsonant = 0x3131;
inline constexpr char32_t kFirstCompatVowel = 0x314F;
inline constexpr char32_t kLastCompatVowel = 0x3163;

inline constexpr std::array<CompatConsonant, 30> kCompatConsonants = {{
    {true, 0},    // U+3131 ㄱ
    {true, 1},    // U+3132 ㄲ
    {false, 3},   // U+3133 ㄳ
    {true, 2},    // U+3134 ㄴ
    {false, 5},   // U+3135 ㄵ
    {false, 6},   // U+3136 ㄶ
    {true, 3},    // U+3137 ㄷ
    {true, 4},    // U+3138 ㄸ
    {true, 5},    // U+3139 ㄹ
    {false, 9},   // U+313A ㄺ
    {false, 10},  // U+313B ㄻ
    {false, 11},  // U+313C ㄼ
    {false, 12},  // U+313D ㄽ
    {false, 13},  // U+313E ㄾ
    {false, 14},  // U+313F ㄿ
    {false, 15},  // U+3140 ㅀ
    {true, 6},    // U+3141 ㅁ
    {true, 7},    // U+3142 ㅂ
    {true, 8},    // U+3143 ㅃ
    {false, 18},  // U+3144 ㅄ
    {true, 9},    // U+3145 ㅅ
    {true, 10},   // U+3146 ㅆ
    {true, 11},   // U+3147 ㅇ
    {true, 12},   // U+3148 ㅈ
    {true, 13},   // U+3149 ㅉ
    {true, 14},   // U+314A ㅊ
    {true, 15},   // U+314B ㅋ
    {true, 16},   // U+314C ㅌ
    {true, 17},   // U+314D ㅍ
    {true, 18},   // U+314E ㅎ
}};

constexpr std::uint16_t TwoByteCode(int initialCode, int medialCode, int finalCode) {
  return static_cast<std::uint16_t>(0x8000 | initialCode << 10 | medialCode << 5 | finalCode);
}

}  // namespace johab_detail

// The Johab code of one character: below 80h a one-byte code, else a two-byte code (lead
// byte in the high half); 0 when the character has none. (U+0000 is code 0 as well, and a
// valid one.)
constexpr std::uint16_t JohabCodeOf(char32_t c) {
  namespace d = johab_detail;
  if (c < 0x80) return c == U'\\' ? 0 : static_cast<std::uint16_t>(c);
  if (c == d::kWonSign) return 0x5C;
  if (c >= d::kFirstSyllable && c <= d::kLastSyllable) {
    const int s = static_cast<int>(c - d::kFirstSyllable);
    const int lead = s / (d::kVowelCount * d::kTailCount);
    const int vowel = s / d::kTailCount % d::kVowelCount;
    const int tail = s % d::kTailCount;
    return d::TwoByteCode(d::kInitialCodeOfFirstLead + lead, d::kMedialCodeOfVowel[vowel],
                          d::kFinalCodeOfTail[tail]);
  }
  if (c >= d::kFirstCompatConsonant && c < d::kFirstCompatVowel) {
    const d::CompatConsonant jamo = d::kCompatConsonants[c - d::kFirstCompatConsonant];
    if (jamo.asInitial) {
      return d::TwoByteCode(d::kInitialCodeOfFirstLead + jamo.number, d::kFillMedialCode,
                            d::kNoFinalCode);
    }
    return d::TwoByteCode(d::kFillInitialCode, d::kFillMedialCode,
                          d::kFinalCodeOfTail[jamo.number]);
  }
  if (c >= d::kFirstCompatVowel && c <= d::kLastCompatVowel) {
    return d::TwoByteCode(d::kFillInitialCode, d::kMedialCodeOfVowel[c - d::kFirstCompatVowel],
                          d::kNoFinalCode);
  }
  return 0;
}

namespace johab_detail {

// What DecodeUtf8 gives for bytes that are no UTF-8 sequence.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at text[at] (bytes of any 8-bit type); at moves past it, or by
// one byte when they are no sequence (cut short, overlong, a surrogate, past U+10FFFF).
template <class Byte>
constexpr char32_t DecodeUtf8(const Byte* text, std::size_t size, std::size_t& at) {
  const unsigned first = static_cast<unsigned char>(text[at++]);
  if (first < 0x80) return first;
  int more = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((first & 0xE0) == 0xC0) {
    more = 1, c = first & 0x1F, least = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    more = 2, c = first & 0x0F, least = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    more = 3, c = first & 0x07, least = 0x10000;
  } else {
    return kNotUtf8;
  }
  const std::size_t start = at;
  for (int k = 0; k < more; ++k) {
    const unsigned next = at < size ? static_cast<unsigned char>(text[at]) : 0;
    if ((next & 0xC0) != 0x80) {
      at = start;
      return kNotUtf8;
    }
    c = c << 6 | (next & 0x3F);
    ++at;
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    at = start;
    return kNotUtf8;
  }
  return c;
}

// Decodes one UTF-8 sequence at text[at]; at moves past it. Malformed text stops the compile.
constexpr char32_t NextCodePoint(const char8_t* text, std::size_t size, std::size_t& at) {
  const char32_t c = DecodeUtf8(text, size, at);
  if (c == kNotUtf8) MalformedUtf8();
  return c;
}

constexpr JohabString Encode(const char8_t* text, std::size_t size) {
  JohabString out{};
  std::size_t length = 0;
  std::size_t at = 0;
  while (at < size) {
    const char32_t c = NextCodePoint(text, size, at);
    const std::uint16_t code = JohabCodeOf(c);
    if (code == 0 && c != 0) CharacterHasNoJohabCode();
    const std::size_t bytes = code < 0x80 ? 1 : 2;
    if (length + bytes > out.bytes.size()) TextLongerThan255Bytes();
    if (bytes == 2) out.bytes[length++] = static_cast<std::uint8_t>(code >> 8);
    out.bytes[length++] = static_cast<std::uint8_t>(code & 0xFF);
  }
  out.length = static_cast<std::uint8_t>(length);
  return out;
}

}  // namespace johab_detail

// A literal without its terminating zero.
template <std::size_t N>
consteval JohabString Johab(const char8_t (&text)[N]) {
  return johab_detail::Encode(text, N - 1);
}

// As Johab, and the result must be exactly Length bytes long.
template <std::size_t Length, std::size_t N>
consteval JohabString JohabOfLength(const char8_t (&text)[N]) {
  static_assert(Length <= 255, "a Johab text holds at most 255 bytes");
  const JohabString out = johab_detail::Encode(text, N - 1);
  if (out.length != Length) johab_detail::JohabLengthDiffersFromTable();
  return out;
}

namespace johab_literals {

consteval JohabString operator""_johab(const char8_t* text, std::size_t size) {
  return johab_detail::Encode(text, size);
}

}  // namespace johab_literals

}  // namespace hangul
