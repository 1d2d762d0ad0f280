/*
 * Turns a TextLine record into pixels: the grid cell becomes a screen position, an event goes out,
 * a panel is drawn if the line has one, then the glyphs, then a pause. Colours are handed over
 * through the shared hangul::TextStyle, which keeps the last line's values afterwards. The scale
 * in that same style is only read here, so it has to be set before a line is drawn.
 */
#include "kiosk/presentation/text_lines.hpp"

#include <string>

#include "events/events.hpp"
#include "kiosk/display/panel.hpp"
#include "kiosk/hangul/text_renderer.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/texts.hpp"
#include "pc/dos/console.hpp"
#include "pc/publish.hpp"

namespace presentation {

namespace {

constexpr std::uint8_t kBlinkSteps = 3;
constexpr int kGlyphRows = 16;  // a line of text is 16 glyph rows high at scale 1

void SetColours(std::uint8_t fg, std::uint8_t bg) {
  hangul::TextStyle.foreground = fg;
  hangul::TextStyle.background = bg;
}

events::Box BoxOf(const Rectangle& panel) {
  return {panel.x1, panel.y1, panel.x2, panel.y2};
}

// The cells a plain line's text covers at the current scale.
events::Box TextBox(const TextLine& record) {
  // The corners are inclusive, hence the - 1: at scale 1 x 1, a 64-byte line at column 9, row 2
  // covers x 72 to 583 and y 38 to 53.
  const int x = record.col * GridColumn;
  const int y = record.row * GridRow;
  const int width = record.text.length * GridColumn * hangul::TextStyle.scaleX;
  const int height = kGlyphRows * hangul::TextStyle.scaleY;
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
          static_cast<std::int16_t>(x + width - 1), static_cast<std::int16_t>(y + height - 1)};
}

// Lets a host, a log reader and the tour's contrast check see every line as it is drawn,
// with the colours it is drawn in.
void PublishLine(const TextLine& record, int number, std::string_view words, std::uint8_t bg,
                 const events::Box& box, std::uint8_t blinkStep = 0) {
  // The position sent is the grid cell, which for a boxed line is the panel's corner and not the
  // inset text. The background comes separately from the record because a blink draws on the
  // panel's fill.
  pc::Publish(events::TextLineDrawn{static_cast<std::int16_t>(number), record.fg, bg,
                                    static_cast<std::int16_t>(record.col * GridColumn),
                                    static_cast<std::int16_t>(record.row * GridRow),
                                    record.text.length, blinkStep, box, std::string(words)});
}

}  // namespace

Rectangle BoxedLinePanel(const TextLine& record) {
  const int x = record.col * GridColumn;
  const int y = record.row * GridRow;
  const int n = record.text.length;
  // A 38-byte line at column 20, row 6 gets (160, 114) to (472, 152). The extra column provides
  // the 4-pixel inset on both sides, for text at horizontal scale 1.
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
          static_cast<std::int16_t>(x + (n + 1) * GridColumn),
          static_cast<std::int16_t>(y + BoxedLineHeight)};
}

void DrawTextLine(const TextLine& record, int number, std::string_view words) {
  PublishLine(record, number, words, record.bg, TextBox(record));
  SetColours(record.fg, record.bg);
  hangul::DrawText(static_cast<std::int16_t>(record.col * GridColumn),
                   static_cast<std::int16_t>(record.row * GridRow), record.rowDelay, record.text);
  pc::console::Delay(record.afterDelay);
}

void DrawBoxedLine(const TextLine& record, int number, std::string_view words) {
  const Rectangle panel = BoxedLinePanel(record);
  PublishLine(record, number, words, record.bg, BoxOf(panel));
  // The panel goes first, since its fill would cover the text.
  display::DrawPanel(panel.x1, panel.y1, panel.x2, panel.y2, PanelStyles[BoxedLineStyle]);
  SetColours(record.fg, record.bg);
  hangul::DrawText(static_cast<std::int16_t>(panel.x1 + BoxedTextInset),
                   static_cast<std::int16_t>(panel.y1 + BoxedTextInset), record.rowDelay,
                   record.text);
  pc::console::Delay(record.afterDelay);
}

void BlinkBoxedLine(const TextLine& record, int number, std::string_view words) {
  const Rectangle panel = BoxedLinePanel(record);
  for (std::uint8_t step = 1; step <= kBlinkSteps; ++step) {
    // The steps run chosen, normal, chosen, so the line is left in the chosen style after 3 x 90 =
    // 270 ms of pauses.
    const display::PanelStyle& style = PanelStyles[step == 2 ? BoxedLineStyle : ChosenItemStyle];
    // Step 3 looks the same as step 1, so only the first two are published; step 0 marks an
    // ordinary draw.
    if (step < 3) PublishLine(record, number, words, style.fill, BoxOf(panel), step);
    display::DrawPanel(panel.x1, panel.y1, panel.x2, panel.y2, style);
    SetColours(record.fg, style.fill);
    hangul::DrawText(static_cast<std::int16_t>(panel.x1 + BoxedTextInset),
                     static_cast<std::int16_t>(panel.y1 + BoxedTextInset), 0, record.text);
    pc::console::Delay(BlinkStepMs);
  }
}

}  // namespace presentation
