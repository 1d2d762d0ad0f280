/*
 * Converts UTF-8 to Johab one character at a time and gathers a fault for each character that
 * cannot be drawn. A fault does not stop the loop, so one pass reports them all. Faults carry byte
 * offsets, which ColumnOf turns into the character columns that a person sees in an editor.
 */
#include "kiosk/presentation/booth_text.hpp"

#include <cstdint>

#include "kiosk/hangul/johab_encoding.hpp"
#include "kiosk/hangul/johab_symbols.hpp"

namespace presentation {

namespace {

using hangul::johab_detail::kNotUtf8;

// One UTF-8 sequence at text[at]; at moves past it (one byte when it is not UTF-8).
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  return hangul::johab_detail::DecodeUtf8(text.data(), text.size(), at);
}

std::string Utf8Of(std::string_view text, std::size_t from, std::size_t to) {
  return std::string(text.substr(from, to - from));
}

bool IsHanja(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The order of the tests picks the most helpful message, with the general one last. The
// Special.Fnt message is for a symbol that has a code which EncodeBoothText did not try because
// specials was false.
std::string FaultOf(char32_t c, const std::string& spelled) {
  if (c == U'\\') return "'\\' has no glyph (code 5Ch draws the won sign '₩'): remove it";
  if (IsHanja(c))
    return "'" + spelled + "' is a Hanja, which the kiosk does not draw: write it in Hangul";
  if (hangul::JohabSymbolCode(c) != 0) {
    return "'" + spelled +
           "' is drawn from the glyph file Special.Fnt, which the pictures folder does not hold "
           "(or the kiosk rejected): add it, or remove the character";
  }
  if (c == U'\t') return "a tab has no glyph: use spaces";
  if (c < 0x20 || c == 0x7F) return "a control character has no glyph: remove it";
  return "'" + spelled + "' has no glyph: remove it";
}

}  // namespace

// A faulty character adds no bytes to the result, so johab is the full text only when faults is
// empty and bytes is at most 255.
EncodedText EncodeBoothText(std::string_view utf8, bool specials) {
  EncodedText out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t start = at;
    const char32_t c = NextCharacter(utf8, at);
    if (c == kNotUtf8) {
      out.faults.push_back({start, "these bytes are not UTF-8: save the file as UTF-8"});
      continue;
    }
    std::uint16_t code = hangul::JohabCodeOf(c);
    if (code == 0 && specials) code = hangul::JohabSymbolCode(c);
    // Tabs and other control characters have one-byte codes but no glyph of the Latin set.
    if (code == 0 || c < 0x20 || c == 0x7F) {
      out.faults.push_back({start, FaultOf(c, Utf8Of(utf8, start, at))});
      continue;
    }
    // Codes from 80h up take two bytes, high byte first: 8861h is stored as 88h, then 61h.
    const int width = code < 0x80 ? 1 : 2;
    for (int k = width - 1; k >= 0; --k) {
      const auto byte = static_cast<std::uint8_t>(code >> (8 * k));
      // Bytes past the array are counted but not stored. The caller must therefore look at bytes
      // to learn that a text is too long, as the stored part may end in the middle of a two-byte
      // character.
      if (out.bytes < out.johab.bytes.size()) out.johab.bytes[out.bytes] = byte;
      ++out.bytes;
    }
  }
  out.johab.length = static_cast<std::uint8_t>(out.bytes < 255 ? out.bytes : 255);
  return out;
}

// Counts the bytes before the offset that start a character, passing over UTF-8 continuation bytes
// (10xxxxxx). In "가a" the 'a' is at offset 3, after one lead byte and two continuation bytes, so
// its column is 2. An offset past the end gives the column after the last character.
int ColumnOf(std::string_view line, std::size_t at) {
  int column = 1;
  for (std::size_t i = 0; i < at && i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

}  // namespace presentation
