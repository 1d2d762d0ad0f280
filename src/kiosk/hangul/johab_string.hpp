// A text of the presentation: a length byte and up to 255 bytes of Johab, as the record
// layout stores it. A byte below 80h is one Latin character; 80h and above is the lead byte
// of a two-byte code.
#pragma once

#include <array>
#include <cstdint>

namespace hangul {

struct JohabString {
  std::uint8_t length = 0;
  std::array<std::uint8_t, 255> bytes{};

  // Byte p of the text, counted from 1 as the record layout counts it.
  constexpr std::uint8_t operator[](int p) const { return bytes[p - 1]; }
};

}  // namespace hangul
