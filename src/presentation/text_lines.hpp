// The presentation's text: the TextLine records and the operations that draw them, the
// prompts, the end of a page, the sub-menus and the pages.
#pragma once

#include <array>
#include <cstdint>

#include "hangul/johab_string.hpp"

namespace presentation {

struct TextLine {
  std::int16_t col;
  std::int16_t row;
  std::uint8_t fg;
  std::uint8_t bg;
  std::uint8_t rowDelay;
  std::uint8_t afterDelay;
  hangul::JohabString text;
};

extern const std::array<TextLine, 79> TextLines;

void DrawTextLine(const TextLine& record);
void DrawBoxedLine(const TextLine& record);
void BlinkBoxedLine(const TextLine& record);
void ShowMenuPrompt(std::uint8_t fg, std::uint8_t bg);
void EndPage(std::uint8_t fg, std::uint8_t bg);

void GreetingMenu();
void MembersMenu();
void ClubInfoMenu();

}  // namespace presentation
