/*
 * Works out the pixel rectangle of each line of a screen and turns every clash with a screen edge,
 * the bottom prompt, the snow box or an earlier panel into a fault. Each message carries the row
 * or byte count that would cure it, worked out from the same constants as the test. CheckLayout
 * handles one screen at a time, while PromptFault and NoticeFault measure single texts and return
 * an empty string for a fit. Nothing is drawn or kept between calls.
 */
#include "kiosk/presentation/booth_layout.hpp"

#include "kiosk/presentation/menus.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/text_lines.hpp"

namespace presentation {

namespace {

constexpr int kScreenWidth = 640;
constexpr int kTitleScaleX = 2;
constexpr int kTitleHeight = 16 * 3;  // 16 glyph rows at scale 3
// The notice stands at NoticeLine's column and ends inside the snow box's edge.
constexpr int kNoticeRoom = SnowBox.x2 - BoxedTextInset - NoticeLine.col * GridColumn;

std::string Number(int n) {
  return std::to_string(n);
}

// Rounds up for a >= 0 and b > 0, so that the advice given is enough: 17 pixels too many at 16 a
// byte gives (17 + 15) / 16 = 2 bytes, where plain division would say 1.
int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

// The bytes before the text's trailing spaces: what a title shows.
int ShownBytes(const hangul::JohabString& text) {
  int n = text.length;
  while (n > 0 && text.bytes[n - 1] == ' ') --n;
  return n;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 20 and one starting at x = 20 pass.
bool Overlap(const Rectangle& a, const Rectangle& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

const char* kSnowBoxRows = "use row 12 or less, or 19 or more";

}  // namespace

// The faults come in the order of the lines, and one line can give several. The loop stops at the
// shorter of the two lists, so a line without a place is not checked.
std::vector<LayoutFault> CheckLayout(const BoothScreen& screen, bool mainMenu,
                                     const std::vector<LinePlace>& places) {
  std::vector<LayoutFault> faults;
  // Filled as the loop goes, so each panel is compared with those before it and a clashing pair is
  // reported once, at the later line.
  std::vector<Rectangle> panels(screen.lines.size(), Rectangle{0, 0, 0, 0});
  for (std::size_t i = 0; i < screen.lines.size() && i < places.size(); ++i) {
    const TextLine& line = screen.lines[i].line;
    const LinePlace& at = places[i];
    auto fault = [&](int column, std::string message) {
      faults.push_back({at.line, column, std::move(message)});
    };
    const int x = line.col * GridColumn;
    const int y = line.row * GridRow;
    // A title can be only the first line. It is drawn at double width, 16 pixels a byte: 41 shown
    // bytes from column 0 end at 656, 16 past the edge, and the advice is to cut 1 byte.
    if (i == 0 && screen.hasTitle) {
      const int right = x + ShownBytes(line.text) * GridColumn * kTitleScaleX;
      if (right > kScreenWidth) {
        fault(at.textColumn, "the title ends at x = " + Number(right) + ", past the screen (" +
                                 Number(kScreenWidth) + "): shorten it by " +
                                 Number(CeilDiv(right - kScreenWidth, GridColumn * kTitleScaleX)) +
                                 " bytes or move it left");
      }
      const Rectangle box{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                          static_cast<std::int16_t>(right),
                          static_cast<std::int16_t>(y + kTitleHeight)};
      // The last row that fits is (465 - 48) / 19 = 21: row 21 ends at 399 + 48 = 447, while row
      // 22 would end at 466.
      if (y + kTitleHeight > PromptY) {
        fault(at.numbersColumn, "the title runs into the bottom prompt: use row " +
                                    Number((PromptY - kTitleHeight) / GridRow) + " or less");
      } else if (mainMenu && Overlap(box, SnowBox)) {
        fault(at.numbersColumn, std::string("the title covers the snow box: ") + kSnowBoxRows);
      }
      // The title has no boxed panel, so its entry in panels stays zero and the panel checks below
      // are skipped.
      continue;
    }
    const Rectangle panel = BoxedLinePanel(line);
    panels[i] = panel;
    // A panel's x2 is itself drawn, so the last column allowed is 639. An x2 of 650 is 11 pixels
    // too far, which rounds up to 2 bytes of 8 pixels.
    if (panel.x2 >= kScreenWidth) {
      fault(at.textColumn, "the panel ends at x = " + Number(panel.x2) +
                               ", past the screen (639): shorten the "
                               "text by " +
                               Number(CeilDiv(panel.x2 - (kScreenWidth - 1), GridColumn)) +
                               " bytes or move it as many columns left");
    }
    if (panel.y2 >= PromptY) {
      fault(at.numbersColumn, "the panel runs into the bottom prompt: use row " +
                                  Number((PromptY - 1 - BoxedLineHeight) / GridRow) + " or less");
    } else if (mainMenu && Overlap(panel, SnowBox)) {
      fault(at.numbersColumn, std::string("the panel covers the snow box: ") + kSnowBoxRows);
    }
    // Starts at 1 after a title, whose entry holds no panel, and ends at the first panel covered,
    // so a line gets at most one fault of this kind.
    for (std::size_t j = screen.hasTitle ? 1 : 0; j < i; ++j) {
      if (!Overlap(panels[j], panel)) continue;
      fault(at.numbersColumn, "the panel covers that of the line on line " +
                                  Number(places[j].line) + ": move one of them");
      break;
    }
  }
  return faults;
}

// The prompt is drawn from x = 0 at normal scale, 8 pixels a byte, so 80 bytes fill the 640 pixels
// exactly and 81 is a fault. The count is in Johab bytes, not characters: a Hangul syllable takes
// two.
std::string PromptFault(const hangul::JohabString& prompt) {
  if (prompt.length * GridColumn <= kScreenWidth) return {};
  return "the prompt is " + Number(prompt.length) + " bytes; " + Number(kScreenWidth / GridColumn) +
         " fit across the screen: shorten it";
}

std::string NoticeFault(const hangul::JohabString& notice) {
  if (notice.length * GridColumn <= kNoticeRoom) return {};
  return "the notice is " + Number(notice.length) + " bytes; " + Number(kNoticeRoom / GridColumn) +
         " fit in the snow box: shorten it";
}

}  // namespace presentation
