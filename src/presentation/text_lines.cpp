/*
 * Draws TextLine records placed on the character grid, and ends pages with a prompt and a fade to
 * an empty screen. Colours pass to the text renderer through the shared hangul::TextStyle, so each
 * draw sets them first. The functions for single lines use whatever scale the caller has set;
 * ShowMenuPrompt and EndPage switch to 1 x 1 and leave it there.
 */
#include "presentation/text_lines.hpp"

#include "display/palette.hpp"
#include "display/panel.hpp"
#include "display/raster.hpp"
#include "hangul/text_renderer.hpp"
#include "hangul/text_style.hpp"
#include "platform/timer.hpp"
#include "platform/trace.hpp"
#include "presentation/main_menu.hpp"
#include "presentation/waits.hpp"

namespace presentation {

namespace {

constexpr std::uint8_t kBlinkSteps = 3;

void SetColours(std::uint8_t fg, std::uint8_t bg) {
  hangul::TextStyle.foreground = fg;
  hangul::TextStyle.background = bg;
}

// The record's number in TextLines, or -1 for a line built elsewhere (the notice).
int RecordNumber(const TextLine& record) {
  for (int i = 0; i < TextLineCount; ++i) {
    // Compared by address, not content: a copy of a record yields -1.
    if (&TextLines[i] == &record) return i;
  }
  return -1;
}

// Lets a log reader (and the tour's contrast check) see every line as it is drawn, with the
// colours it is drawn in.
void TraceLine(const TextLine& record, std::uint8_t bg, int blinkStep = 0) {
  // The position is the grid origin; the text of a boxed line starts BoxedTextInset further right
  // and down. A blink of 0 marks an ordinary draw.
  platform::trace::Emit("line", {{"record", RecordNumber(record)},
                                 {"fg", static_cast<int>(record.fg)},
                                 {"bg", static_cast<int>(bg)},
                                 {"x", static_cast<int>(record.col) * GridColumn},
                                 {"y", static_cast<int>(record.row) * GridRow},
                                 {"bytes", static_cast<int>(record.text.length)},
                                 {"blink", blinkStep}});
}

}  // namespace

// For column 10, row 5 and 12 bytes the panel runs from (80, 95) to (184, 133). The extra column
// leaves room for the inset of 4 at both ends of the text.
LinePanel BoxedLinePanel(const TextLine& record) {
  const int x = record.col * GridColumn;
  const int y = record.row * GridRow;
  const int n = record.text.length;
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
          static_cast<std::int16_t>(x + (n + 1) * GridColumn),
          static_cast<std::int16_t>(y + BoxedLineHeight)};
}

void DrawTextLine(const TextLine& record) {
  TraceLine(record, record.bg);
  SetColours(record.fg, record.bg);
  hangul::DrawText(static_cast<std::int16_t>(record.col * GridColumn),
                   static_cast<std::int16_t>(record.row * GridRow), record.rowDelay, record.text);
  platform::Delay(record.afterDelay);
}

void DrawBoxedLine(const TextLine& record) {
  const LinePanel panel = BoxedLinePanel(record);
  TraceLine(record, record.bg);
  // The panel comes first, since its fill would cover the text.
  display::DrawPanel(panel.x1, panel.y1, panel.x2, panel.y2, PanelStyles[BoxedLineStyle]);
  SetColours(record.fg, record.bg);
  hangul::DrawText(static_cast<std::int16_t>(panel.x1 + BoxedTextInset),
                   static_cast<std::int16_t>(panel.y1 + BoxedTextInset), record.rowDelay,
                   record.text);
  platform::Delay(record.afterDelay);
}

void BlinkBoxedLine(const TextLine& record) {
  const LinePanel panel = BoxedLinePanel(record);
  for (std::uint8_t step = 1; step <= kBlinkSteps; ++step) {
    // Steps 1 and 3 use the chosen style and step 2 the ordinary one, so the line ends up
    // highlighted. The text background follows the panel's fill, not record.bg.
    const display::PanelStyle& style = PanelStyles[step == 2 ? BoxedLineStyle : ChosenItemStyle];
    // Step 3 repeats the colours of step 1 and is not traced.
    if (step < 3) TraceLine(record, style.fill, step);
    display::DrawPanel(panel.x1, panel.y1, panel.x2, panel.y2, style);
    SetColours(record.fg, style.fill);
    hangul::DrawText(static_cast<std::int16_t>(panel.x1 + BoxedTextInset),
                     static_cast<std::int16_t>(panel.y1 + BoxedTextInset), 0, record.text);
    platform::Delay(BlinkStepMs);
  }
}

void ShowMenuPrompt(std::uint8_t fg, std::uint8_t bg) {
  SetTextScale(1, 1);
  SetColours(fg, bg);
  platform::trace::Emit("prompt", {{"fg", static_cast<int>(fg)}, {"bg", static_cast<int>(bg)}});
  hangul::DrawText(0, PromptY, 0, MenuPromptText);
}

void EndPage(std::uint8_t fg, std::uint8_t bg) {
  SetTextScale(1, 1);
  SetColours(fg, bg);
  platform::trace::Emit("prompt", {{"fg", static_cast<int>(fg)}, {"bg", static_cast<int>(bg)}});
  hangul::DrawText(0, PromptY, 0, PageEndText);
  WaitTicksOrKey(PageHoldUnits);
  // Saved before the fade changes the palette. The 64 steps pause for 10 ms each, 640 ms in all.
  display::SavePalette();
  platform::trace::Emit("fade-out", {{"phase", "begin"}, {"steps", PageFadeSteps}});
  for (int step = 0; step < PageFadeSteps; ++step) {
    display::FadeStep(-1);
    platform::Delay(PageFadeStepMs);
  }
  platform::trace::Emit("fade-out", {{"phase", "end"}});
  // The screen is cleared while still faded; restoring the palette first would make the old page
  // flash up again.
  display::ClearScreen(0);
  display::RestorePalette();
}

}  // namespace presentation
