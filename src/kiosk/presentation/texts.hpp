// The presentation's texts: the 79 TextLine records (texts.cpp), each with how it is spelled
// in the source, the bottom prompts and the warm-boot notice's line. Data only, so that the
// glyph tools read them without the rest of the presentation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kiosk/hangul/johab_encoding.hpp"
#include "kiosk/hangul/johab_string.hpp"

namespace presentation {

struct TextLine {
  std::int16_t col;  // x = col * 8
  std::int16_t row;  // y = row * 19
  std::uint8_t fg;
  std::uint8_t bg;
  std::uint8_t rowDelay;    // ms before each of the 16 glyph rows
  std::uint8_t afterDelay;  // ms after the whole line
  hangul::JohabString text;
};

inline constexpr int TextLineCount = 79;

extern const std::array<TextLine, TextLineCount> TextLines;

// How each record is written in the source: the UTF-8 text between its padding spaces. The
// Johab of TextLines[i].text is exactly leading spaces, text, trailing spaces.
struct TextLineSpelling {
  std::uint8_t leading;
  std::u8string_view text;
  std::uint8_t trailing;
};

extern const std::array<TextLineSpelling, TextLineCount> TextLineSpellings;

// The bottom prompts, and as they are written.
extern const hangul::JohabString MenuPromptText;  // 35 bytes
extern const hangul::JohabString PageEndText;     // 18 bytes
inline constexpr std::u8string_view MenuPromptWords = u8"원하시는 번호의 키를 눌러만 주세요!";
inline constexpr std::u8string_view PageEndWords = u8"아무키나 누르세용!";

// The warm-boot notice's line over the snow box, drawn at whatever text scale the menu left.
inline constexpr TextLine NoticeLine{
    28, 16, 15, 8, 0, 0, hangul::JohabOfLength<23>(u8"웜부팅 방지 장치. 메롱~")};
inline constexpr std::u8string_view NoticeWords = u8"웜부팅 방지 장치. 메롱~";

}  // namespace presentation
