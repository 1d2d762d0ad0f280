// The presentation's text: the TextLine records and the operations that draw them, the
// bottom prompts and the end of a page.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "hangul/johab_string.hpp"
#include "presentation/menus.hpp"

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

// Grid and panel geometry.
inline constexpr int GridColumn = 8;
inline constexpr int GridRow = 19;
inline constexpr int BoxedLineHeight = 38;  // two grid rows: 32 text rows at scale 1 x 2
inline constexpr int BoxedTextInset = 4;
inline constexpr std::uint8_t BoxedLineStyle = 1;
inline constexpr std::uint8_t ChosenItemStyle = 2;
inline constexpr std::uint16_t BlinkStepMs = 90;

// The bottom prompts, at scale 1 x 1 from (0, 465).
inline constexpr std::int16_t PromptY = 465;
extern const hangul::JohabString MenuPromptText;  // 35 bytes
extern const hangul::JohabString PageEndText;     // 18 bytes

// The end of a page.
inline constexpr std::uint8_t PageHoldUnits = 20;
inline constexpr int PageFadeSteps = 64;
inline constexpr std::uint16_t PageFadeStepMs = 10;

// Each draw publishes the line's event; number is the record's index in TextLines, or
// NotARecord for a line built elsewhere (the warm-boot notice).
inline constexpr int NotARecord = -1;
void DrawTextLine(const TextLine& record, int number);
void DrawBoxedLine(const TextLine& record, int number);
void BlinkBoxedLine(const TextLine& record, int number);
void ShowMenuPrompt(std::uint8_t fg, std::uint8_t bg);
void EndPage(std::uint8_t fg, std::uint8_t bg);

// The panel a boxed line stands on: (x, y) to (x + (n + 1) * 8, y + 38), n its byte length.
struct LinePanel {
  std::int16_t x1, y1, x2, y2;
};
LinePanel BoxedLinePanel(const TextLine& record);

}  // namespace presentation
