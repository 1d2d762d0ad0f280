// Drawing the presentation's text: a TextLine record plain or on its panel, a chosen item's
// blink, the bottom prompts and the end of a page.
#pragma once

#include <cstdint>
#include <string_view>

#include "kiosk/hangul/johab_string.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/texts.hpp"

namespace presentation {

// Grid and panel geometry.
inline constexpr int GridColumn = 8;
inline constexpr int GridRow = 19;
inline constexpr int BoxedLineHeight = 38;  // two grid rows: 32 text rows at scale 1 x 2
inline constexpr int BoxedTextInset = 4;
inline constexpr std::uint8_t BoxedLineStyle = 1;
inline constexpr std::uint8_t ChosenItemStyle = 2;
inline constexpr std::uint16_t BlinkStepMs = 90;

// Each draw publishes the line's event with its words as written; number is the line's
// number among the booth's lines, or NotARecord for a line of no screen (the warm-boot
// notice).
inline constexpr int NotARecord = -1;
void DrawTextLine(const TextLine& record, int number, std::string_view words = {});
void DrawBoxedLine(const TextLine& record, int number, std::string_view words = {});
void BlinkBoxedLine(const TextLine& record, int number, std::string_view words = {});

// The panel a boxed line stands on: (x, y) to (x + (n + 1) * 8, y + 38), n its byte length.
Rectangle BoxedLinePanel(const TextLine& record);

}  // namespace presentation
