// Johab back to Unicode, as the inverse of JohabCodeOf (johab_encoding.hpp): a code decodes to
// the character whose Johab code it is, so that the texts read aloud are the texts drawn.
// Codes the encoder never gives (the symbol and Hanja areas, unassigned byte pairs) decode to
// nothing: the kiosk has no readings for them, and a voice spelling out a code is noise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kiosk/hangul/johab_encoding.hpp"

namespace hangul {

// The character of one Johab code (one byte below 80h, else lead << 8 | second); 0 for none.
constexpr char32_t CharOfJohabCode(std::uint16_t code) {
  namespace d = johab_detail;
  if (code < 0x80) return code == 0x5C ? d::kWonSign : static_cast<char32_t>(code);
  const int initial = code >> 10 & 0x1F;
  const int medial = code >> 5 & 0x1F;
  const int final = code & 0x1F;
  int vowel = -1;
  int tail = -1;
  for (int i = 0; i < d::kVowelCount; ++i) vowel = d::kMedialCodeOfVowel[i] == medial ? i : vowel;
  for (int i = 0; i < d::kTailCount; ++i) tail = d::kFinalCodeOfTail[i] == final ? i : tail;
  const int lead = initial - d::kInitialCodeOfFirstLead;
  if ((code & 0x8000) != 0 && lead >= 0 && lead < 19 && vowel >= 0 && tail >= 0) {
    return d::kFirstSyllable +
           static_cast<char32_t>((lead * d::kVowelCount + vowel) * d::kTailCount + tail);
  }
  // A lone jamo: the compatibility letter whose code it is.
  for (char32_t c = d::kFirstCompatConsonant; c <= d::kLastCompatVowel; ++c) {
    if (JohabCodeOf(c) == code) return c;
  }
  return 0;
}

// A Johab text as UTF-8, without the codes that decode to nothing.
inline std::string Utf8OfJohab(const std::uint8_t* bytes, std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    std::uint16_t code = bytes[i];
    if (code >= 0x80) {
      if (i + 1 >= length) break;  // a lead byte without its second byte
      code = static_cast<std::uint16_t>(code << 8 | bytes[++i]);
    }
    const char32_t c = CharOfJohabCode(code);
    if (c == 0) continue;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace hangul
