// A booth file's text as the kiosk stores it: UTF-8 read at start becomes Johab, character
// by character, with the same codes as the compile-time converter (hangul/johab_encoding.hpp),
// and the special characters' codes (hangul/johab_symbols.hpp) when their glyph file is
// there. A character the kiosk cannot draw, or bytes that are not UTF-8, is a fault at its
// column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kiosk/hangul/johab_string.hpp"

namespace presentation {

struct TextFault {
  std::size_t at = 0;  // byte offset into the text
  std::string message;
};

struct EncodedText {
  hangul::JohabString johab;
  std::size_t bytes = 0;  // the Johab length, also past 255 (then johab holds the first 255)
  std::vector<TextFault> faults;
};

// specials: whether the glyph file of the special characters (Special.Fnt) is there.
EncodedText EncodeBoothText(std::string_view utf8, bool specials = false);

// The column of byte offset at in a line, counted in characters from 1 as editors count it.
int ColumnOf(std::string_view line, std::size_t at);

}  // namespace presentation
