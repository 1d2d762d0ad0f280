// The TextLines table against the layout of each screen and against glibc's own Johab
// encoder, and the drawing of a record: plain, boxed, blinking, the prompts and a page's end.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/common/pc_keys.hpp"
#include "kiosk/display/palette.hpp"
#include "kiosk/hangul/builtin_glyphs.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "kiosk/presentation/menus.hpp"
#include "kiosk/presentation/presentation_fixture.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/text_lines.hpp"
#include "kiosk/presentation/texts.hpp"
#include "pc/bios/bios_data.hpp"
#include "pc/chips/dac.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/clock.hpp"
#include "pc/poll_point.hpp"

namespace {

using presentation::TextLine;
using presentation::TextLines;
using presentation::TextLineSpellings;
using presentation_test::PresentationTest;

// glibc's converter, an encoder nobody here wrote.
std::string IconvJohab(const std::string& utf8) {
  iconv_t cd = iconv_open("JOHAB", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "glibc has no JOHAB converter";
  std::string in = utf8;
  // Johab needs at most two bytes a character, so twice the UTF-8 length is more than enough and
  // the conversion cannot stop for lack of room.
  std::string out(in.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  EXPECT_NE(result, static_cast<std::size_t>(-1)) << "iconv refused: " << utf8;
  // outLeft is the room not used. Three syllables take 9 bytes of UTF-8, so out starts with 22
  // bytes. 16 are left over, and the result is cut to 6.
  out.resize(out.size() - outLeft);
  return out;
}

// Takes exactly length bytes, so padding spaces are kept and nothing depends on a terminator.
std::string Bytes(const TextLine& line) {
  return std::string(reinterpret_cast<const char*>(line.text.bytes.data()), line.text.length);
}

TEST(TextLinesTableTest, EveryRecordIsItsSpellingInJohabAsGlibcEncodesIt) {
  // The table keeps a line's outer spaces as counts beside its text, so they are put back before
  // encoding. The comparison then covers the padding as well as the words.
  for (int i = 0; i < presentation::TextLineCount; ++i) {
    const auto& spelling = TextLineSpellings[i];
    const std::string utf8 =
        std::string(spelling.leading, ' ') +
        std::string(reinterpret_cast<const char*>(spelling.text.data()), spelling.text.size()) +
        std::string(spelling.trailing, ' ');
    EXPECT_EQ(Bytes(TextLines[i]), IconvJohab(utf8)) << "record " << i;
  }
}

// The layout of each screen's records, as the screens are laid out.
struct ScreenLayout {
  const char* screen;
  int first, last;
  // bytes is the length of the Johab text with its padding spaces. An afterDelay of -1 means that
  // the delays differ within the screen and are taken from kMenuAfterDelays.
  int col, bytes, rowDelay, afterDelay;
  std::vector<int> rows;
  std::vector<std::pair<int, int>> colours;  // one per record, or one for all
};

// The record ranges include both ends and follow one another without a gap, from 0 to 78. The list
// is built on the first call and shared after that.
const std::vector<ScreenLayout>& Layouts() {
  static const std::vector<ScreenLayout> layouts = {
      {"main menu title", 0, 0, 0, 41, 30, 0, {0}, {{15, 80}}},
      {"main menu items",
       1,
       4,
       20,
       38,
       0,
       -1,
       {6, 8, 10, 20},
       {{15, 1}, {15, 1}, {15, 1}, {10, 1}}},
      {"GreetingMenu", 5, 6, 20, 37, 0, -1, {8, 12}, {{0, 30}, {0, 50}}},
      {"NameMeaningPage", 7, 13, 9, 64, 20, 150, {2, 6, 8, 10, 12, 14, 16}, {{0, 60}}},
      {"GreetingPage",
       14,
       23,
       10,
       62,
       20,
       150,
       {2, 4, 6, 8, 10, 12, 16, 18, 20, 22},
       {{60, 72},
        {0, 60},
        {60, 74},
        {0, 60},
        {60, 76},
        {0, 60},
        {0, 60},
        {60, 80},
        {0, 60},
        {60, 82}}},
      {"MembersMenu",
       24,
       28,
       14,
       46,
       20,
       150,
       {2, 6, 8, 10, 12},
       {{220, 0}, {0, 190}, {0, 190}, {0, 190}, {0, 190}}},
      {"GroupPage1",
       29,
       34,
       14,
       52,
       20,
       150,
       {2, 6, 8, 10, 12, 14},
       {{250, 0}, {0, 150}, {0, 150}, {0, 150}, {0, 150}, {0, 150}}},
      {"GroupPage2", 35, 41, 14, 52, 20, 150, {0, 2, 4, 6, 8, 10, 12}, {{0, 250}}},
      {"GroupPage3", 42, 48, 14, 52, 20, 150, {2, 6, 8, 10, 12, 14, 16}, {{0, 250}}},
      {"GroupPage4",
       49,
       58,
       14,
       51,
       20,
       150,
       {2, 6, 8, 10, 12, 14, 16, 18, 20, 22},
       {{100, 90},
        {0, 90},
        {0, 90},
        {0, 90},
        {0, 90},
        {0, 90},
        {0, 90},
        {0, 90},
        {0, 90},
        {0, 90}}},
      {"ClubInfoMenu", 59, 62, 20, 37, 20, 150, {2, 6, 8, 10}, {{0, 90}}},
      {"HistoryPage", 63, 68, 14, 52, 20, 150, {2, 6, 8, 10, 12, 14}, {{0, 90}}},
      {"AdviserPage", 69, 72, 14, 52, 20, 150, {2, 8, 10, 12}, {{0, 90}}},
      {"OfficersPage", 73, 78, 14, 52, 20, 150, {2, 8, 10, 12, 14, 16}, {{0, 90}}},
  };
  return layouts;
}

// The main menu's and GreetingMenu's after-delays differ line by line.
constexpr std::array<int, 7> kMenuAfterDelays = {0, 200, 200, 0, 0, 200, 0};

TEST(TextLinesTableTest, EachScreensRecordsSitWhereTheLayoutPutsThem) {
  int covered = 0;
  for (const ScreenLayout& layout : Layouts()) {
    // Stops before a rows list of the wrong length could be read past its end.
    ASSERT_EQ(layout.rows.size(), static_cast<std::size_t>(layout.last - layout.first + 1))
        << layout.screen;
    for (int i = layout.first; i <= layout.last; ++i) {
      const TextLine& line = TextLines[i];
      const int k = i - layout.first;
      // k is the place within the screen. Record 75 on OfficersPage gives k = 2 and so row 10, and
      // as that screen has a single colour pair, the pair serves for all its records.
      const auto colours = layout.colours.size() == 1 ? layout.colours[0] : layout.colours[k];
      const int afterDelay = layout.afterDelay >= 0 ? layout.afterDelay : kMenuAfterDelays[i];
      EXPECT_EQ(line.col, layout.col) << layout.screen << ", record " << i << ": col";
      EXPECT_EQ(line.row, layout.rows[k]) << layout.screen << ", record " << i << ": row";
      EXPECT_EQ(line.fg, colours.first) << layout.screen << ", record " << i << ": fg";
      EXPECT_EQ(line.bg, colours.second) << layout.screen << ", record " << i << ": bg";
      EXPECT_EQ(line.rowDelay, layout.rowDelay) << layout.screen << ", record " << i;
      EXPECT_EQ(line.afterDelay, afterDelay) << layout.screen << ", record " << i;
      EXPECT_EQ(line.text.length, layout.bytes) << layout.screen << ", record " << i << ": bytes";
      ++covered;
    }
  }
  // A record added to the table without a place in a layout leaves this count short, so it cannot
  // go unchecked.
  EXPECT_EQ(covered, presentation::TextLineCount);
}

std::u8string Spelled(int record) {
  const auto& s = TextLineSpellings[record];
  return std::u8string(s.leading, u8' ') + std::u8string(s.text) + std::u8string(s.trailing, u8' ');
}

// Lines of the roster: three syllables, three or four spaces, "누리샘 N기 (YY학번)".
TEST(TextLinesTableTest, RosterLinesNameAMemberTheirGenerationAndYear) {
  // Headings 29, 35, 42 and 49 are left out of the list, since they do not have the form of a
  // roster line.
  const std::vector<int> rosters = {30, 31, 32, 33, 36, 37, 38, 39, 40, 41, 43, 44, 45,
                                    46, 47, 48, 50, 51, 52, 53, 54, 55, 56, 57, 58};
  for (int record : rosters) {
    const std::string line = IconvJohab(
        std::string(reinterpret_cast<const char*>(Spelled(record).data()), Spelled(record).size()));
    // Three two-byte syllables, then the spaces.
    for (int k = 0; k < 6; k += 2) {
      // k stands on the lead byte of each syllable, and Johab's Hangul lead bytes start at 0x84.
      // The cast is needed because a signed char would make such a byte negative.
      EXPECT_GE(static_cast<unsigned char>(line[k]), 0x84) << "record " << record;
    }
    // The search starts behind the six bytes of the name, so taking 6 off the position found
    // leaves the number of spaces.
    const std::size_t spaces = line.find_first_not_of(' ', 6) - 6;
    EXPECT_TRUE(spaces == 3 || spaces == 4) << "record " << record << ": " << spaces << " spaces";
    const std::string rest = line.substr(6 + spaces);
    const std::string club = IconvJohab("누리샘 ");
    EXPECT_EQ(rest.rfind(club, 0), 0u) << "record " << record;
    // What follows the club's name has fixed places: the digit at 0, a two-byte syllable at 1, a
    // space and bracket at 3, two digits at 5, and two syllables with the closing bracket at 7.
    // That allows for a generation of one digit.
    const std::string tail = rest.substr(club.size());
    EXPECT_TRUE(tail[0] >= '1' && tail[0] <= '9') << "record " << record;
    EXPECT_EQ(tail.substr(1, 2), IconvJohab("기")) << "record " << record;
    EXPECT_EQ(tail.substr(3, 2), " (") << "record " << record;
    EXPECT_TRUE(std::isdigit(tail[5]) && std::isdigit(tail[6])) << "record " << record;
    EXPECT_EQ(tail.substr(7, 5), IconvJohab("학번)")) << "record " << record;
  }
}

TEST(TextLinesTableTest, MembersMenuItemsNameTheGroupInTenBytesThenADash) {
  // Records 25 to 28 hold the items. Bytes 0 to 3 are the number in brackets and a space, 4 to 13
  // the name padded to ten bytes, 14 to 16 the dash with two spaces, and the topic starts at 17.
  for (int n = 1; n <= 4; ++n) {
    const std::string line = Bytes(TextLines[24 + n]);
    EXPECT_EQ(line.substr(0, 4), "(" + std::to_string(n) + ") ") << "record " << 24 + n;
    EXPECT_NE(line[4], ' ') << "record " << 24 + n << ": the group's name";
    EXPECT_EQ(line.substr(14, 3), "-  ") << "record " << 24 + n;
    EXPECT_NE(line[17], ' ') << "record " << 24 + n << ": the topic";
  }
}

TEST(TextLinesTableTest, OfficerLinesNameEachOfficeInOrder) {
  // With their inner spaces the titles all come to 8 bytes in Johab, so the colons line up: 3
  // spaces, 8 bytes of title and 3 for the colon put the name at byte 14.
  const char* titles[] = {"회    장", "부 회 장", "홍보부장", "관리부장", "회    계"};
  for (int k = 0; k < 5; ++k) {
    const std::string line = Bytes(TextLines[74 + k]);
    const std::string head = "   " + IconvJohab(titles[k]) + " : ";
    EXPECT_EQ(line.rfind(head, 0), 0u) << "record " << 74 + k;
    // The name: three syllables with a space between them.
    const std::string name = line.substr(head.size(), 8);
    // A syllable takes two bytes, so the three of them lie at 0, 3 and 6 with the spaces at 2 and
    // 5.
    EXPECT_EQ(name[2], ' ') << "record " << 74 + k;
    EXPECT_EQ(name[5], ' ') << "record " << 74 + k;
  }
}

TEST(TextLinesTableTest, GroupHeadingsStartAfterTheirSpaces) {
  const std::vector<std::pair<int, int>> headings = {{29, 19}, {35, 22}, {42, 19}, {49, 19}};
  for (auto [record, spaces] : headings) {
    const std::string line = Bytes(TextLines[record]);
    EXPECT_EQ(line.find_first_not_of(' '), static_cast<std::size_t>(spaces)) << "record " << record;
  }
}

// Lengths are compared along with the bytes. The menu prompt comes to 35 bytes, the width that the
// drawing test below relies on, and the page-end text to 18.
TEST(TextLinesTableTest, PromptsAreTheirTextsInJohab) {
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(presentation::MenuPromptText.bytes.data()),
                        presentation::MenuPromptText.length),
            IconvJohab("원하시는 번호의 키를 눌러만 주세요!"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(presentation::PageEndText.bytes.data()),
                        presentation::PageEndText.length),
            IconvJohab("아무키나 누르세용!"));
}

// --- Drawing -----------------------------------------------------------------------------

constexpr std::uint8_t kSentinel = 201;

class TextLineDrawingTest : public PresentationTest {
 protected:
  // The fill comes after Start, so whatever set-up drew is covered and a pixel that still holds
  // 201 was not touched by the call under test.
  void SetUp() override {
    Start();
    FillScreen(kSentinel);
  }

  // The latin glyph row of code c as it is drawn at horizontal scale 1: 8 pixels.
  static bool LatinBit(std::uint8_t c, int row, int bit) {
    // A glyph is 16 bytes, one a row, with the leftmost pixel in the highest bit. '(' is code 40,
    // so its rows are bytes 640 to 655.
    return (hangul::BuiltInLatin[c * 16 + row] >> (7 - bit)) & 1;
  }
};

// The panel's place follows from the record: col 20 x 8 = 160 and row 6 x 19 = 114. Its right edge
// is 160 + 38 x 8 + 8 = 472, which leaves 4 pixels before the text. At vertical scale 2 the text
// is 32 rows high, and the panel ends at 114 + 38 = 152.
TEST_F(TextLineDrawingTest, BoxedLineStandsOnItsPanelWithItsTextInsetByFour) {
  presentation::SetTextScale(1, 2);
  const TextLine& item = TextLines[1];  // col 20, row 6, 38 bytes, 15 on 1
  const double start = NowMs();
  presentation::DrawBoxedLine(item, 1);
  const double took = NowMs() - start;
  // What the line tells the host: its record, colours, start, length and panel.
  const auto drawn = kiosk_test::All<events::TextLineDrawn>(Events());
  // Exactly one event is required before drawn[0] is read. A line that announced itself twice
  // would fail here too.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].e,
            (events::TextLineDrawn{1, 15, 1, 160, 114, 38, 0, {160, 114, 472, 152}, {}}));
  // Panel (160, 114)-(472, 152) in style 1: light 9 top and left, dark 8 bottom and right.
  struct Probe {
    int x, y;
    std::uint8_t colour;
    const char* what;
  };
  // The corners shared by two edges show which edge wins: the light one owns the top-right and
  // bottom-left pixels. The four sentinel probes lie one pixel outside the panel and catch a
  // rectangle that is too large.
  const Probe probes[] = {
      {160, 114, 9, "outer top-left"},
      {161, 115, 9, "inner top-left"},
      {472, 152, 8, "outer bottom-right"},
      {471, 151, 8, "inner bottom-right"},
      {472, 114, 9, "top edge at the right end"},
      {160, 152, 9, "left edge at the bottom"},
      {162, 116, 1, "face inside the bevel"},
      {470, 150, 1, "face at the bottom right"},
      {163, 130, 1, "face left of the text"},
      {468, 130, 1, "face right of the text"},
      {300, 117, 1, "face above the text"},
      {300, 150, 1, "face below the text"},
      {159, 130, kSentinel, "left of the panel"},
      {473, 130, kSentinel, "right of the panel"},
      {300, 113, kSentinel, "above the panel"},
      {300, 153, kSentinel, "below the panel"},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(Pixel(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
  }
  // The text: 38 columns from x 164, 32 rows from y 118; '(' first, each glyph row twice.
  for (int y = 118; y < 150; ++y) {
    for (int x = 164; x < 164 + 38 * 8; ++x) {
      ASSERT_TRUE(Pixel(x, y) == 15 || Pixel(x, y) == 1)
          << "colour " << int(Pixel(x, y)) << " in the text at (" << x << ", " << y << ")";
    }
  }
  // At vertical scale 2 glyph row r fills screen rows 118 + 2r and 119 + 2r, so row 15 ends at
  // 149. Both copies are checked, and unset bits must show the background colour.
  for (int row = 0; row < 16; ++row) {
    for (int bit = 0; bit < 8; ++bit) {
      const std::uint8_t want = LatinBit('(', row, bit) ? 15 : 1;
      EXPECT_EQ(Pixel(164 + bit, 118 + 2 * row), want) << "'(' glyph row " << row << " bit " << bit;
      EXPECT_EQ(Pixel(164 + bit, 119 + 2 * row), want) << "'(' glyph row " << row << " repeated";
    }
  }
  // No reveal delay, then 200 ms after the line.
  EXPECT_GE(took, 200.0);
  // The clock is virtual, so the upper bound can be tight. The 15 ms cover the drawing itself, and
  // a reveal delay of even 1 ms for each of the 16 rows would go past it.
  EXPECT_LT(took, 215.0);
}

TEST_F(TextLineDrawingTest, TextLineRevealsRowByRowAndWaitsAfterwards) {
  presentation::SetTextScale(1, 2);
  const TextLine& line = TextLines[7];  // rowDelay 20, afterDelay 150
  const double start = NowMs();
  presentation::DrawBoxedLine(line, 7);
  const double took = NowMs() - start;
  // The reveal waits once for each of the 16 glyph rows, giving 320 + 150 = 470 ms. Waiting for
  // each of the 32 screen rows would take 640 ms for the reveal alone and break the upper bound.
  EXPECT_GE(took, 16 * 20 + 150);
  EXPECT_LT(took, 16 * 20 + 150 + 15);
  // The line's colours stay set in TextStyle after drawing, so later text drawn without setting
  // its own colours would take them over.
  EXPECT_EQ(hangul::TextStyle.foreground, line.fg);
  EXPECT_EQ(hangul::TextStyle.background, line.bg);
}

TEST_F(TextLineDrawingTest, TitleAtScaleTwoIsCutAtTheRightEdge) {
  presentation::SetTextScale(2, 3);
  presentation::DrawTextLine(TextLines[0], 0);
  // The area it tells the host is the whole line's, before the cut: 41 x 16 by 48.
  const auto drawn = kiosk_test::All<events::TextLineDrawn>(Events());
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->record, 0);
  // The box includes its last pixel, so it ends at x 655 and y 47, although the screen stops at x
  // 639.
  EXPECT_EQ(drawn[0]->box, (events::Box{0, 0, 41 * 16 - 1, 47}));
  // 41 bytes at 16 pixels are 656 pixels: the screen shows 640 of them, 48 rows high.
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_TRUE(Pixel(x, y) == 15 || Pixel(x, y) == 80)
          << "colour " << int(Pixel(x, y)) << " at (" << x << ", " << y << ")";
    }
  }
  // Five spaces at each end: background only (the right five are cut to 64 pixels).
  for (int y = 0; y < 48; ++y) {
    // Five spaces at 16 pixels make 80 columns. On the right they would run from 576 to 655, and
    // the screen shows them up to 639.
    for (int x = 0; x < 80; ++x) ASSERT_EQ(Pixel(x, y), 80) << "leading spaces at " << x;
    for (int x = 576; x < 640; ++x) ASSERT_EQ(Pixel(x, y), 80) << "trailing spaces at " << x;
  }
  // Nothing of the cut-off 16 pixels wraps onto the next rows.
  for (int x = 0; x < 640; ++x) ASSERT_EQ(Pixel(x, 48), kSentinel) << "row 48 at " << x;
}

TEST_F(TextLineDrawingTest, BlinkLeavesTheItemInStyleTwoWithItsOwnBackgrounds) {
  presentation::SetTextScale(1, 2);
  const TextLine& item = TextLines[2];  // panel (160, 152)-(472, 190)
  presentation::DrawBoxedLine(item, 2);
  // These pixels lie inside the item's rectangle, but the shadow leaves them out: the top of its
  // right column and the left end of its two bottom rows. That gives the shadow its offset look.
  const std::array<std::pair<int, int>, 3> steppedEnds = {{{472, 152}, {160, 189}, {160, 190}}};
  std::array<std::uint8_t, 3> before{};
  // The colours are noted after the boxed line is drawn and before it blinks, because the blink
  // has to leave them as the boxed line made them.
  for (std::size_t k = 0; k < steppedEnds.size(); ++k) {
    before[k] = Pixel(steppedEnds[k].first, steppedEnds[k].second);
  }
  const double start = NowMs();
  presentation::BlinkBoxedLine(item, 2);
  const double took = NowMs() - start;
  // Three steps of 90 ms and no reveal delay.
  EXPECT_GE(took, 270.0);
  // Record 2 has an after-delay of 200 ms. The bound leaves no room for it, so the blink must skip
  // that wait as well as the reveal.
  EXPECT_LT(took, 280.0);
  // Style 2 is sunken with a shadow: the top and left edges take its groove 1, the bottom and
  // right its light 8, and the shadow (colour 0) the rectangle's two right columns and two
  // bottom rows.
  struct Probe {
    int x, y;
    std::uint8_t colour;
    const char* what;
  };
  // Compared with the raised style 1, the edges have changed sides: the light colour is now at the
  // bottom right. The raised panel ended at (472, 190), while this one ends at (470, 188) to make
  // room for the shadow.
  const Probe probes[] = {
      {160, 152, 1, "top-left corner"},
      {161, 160, 1, "second column of the left edge"},
      {470, 188, 8, "bottom-right corner"},
      {469, 170, 8, "inner right edge"},
      {161, 189, 0, "shadow row under the panel"},
      {472, 190, 0, "shadow's corner"},
      {471, 153, 0, "shadow's top"},
      {162, 170, 14, "face left of the text"},
      {468, 170, 14, "face right of the text"},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(Pixel(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
  }
  for (std::size_t k = 0; k < steppedEnds.size(); ++k) {
    const auto [x, y] = steppedEnds[k];
    EXPECT_EQ(Pixel(x, y), before[k])
        << "the shadow's stepped end at (" << x << ", " << y << ") keeps what was there";
  }
  int ink = 0;
  for (int y = 156; y < 188; ++y) {
    for (int x = 164; x < 164 + 38 * 8; ++x) {
      const std::uint8_t p = Pixel(x, y);
      // The background behind the text must be the face colour 14 of style 2, not the record's own
      // background 1, or the text would stand in a box of the old colour.
      ASSERT_TRUE(p == item.fg || p == 14)
          << "colour " << int(p) << " at (" << x << ", " << y << ")";
      if (p == item.fg) ++ink;
    }
  }
  // Without this count a panel with no text at all would pass, since the loop accepts plain face
  // pixels.
  EXPECT_GT(ink, 0) << "the item's text is drawn again";
}

TEST_F(TextLineDrawingTest, MenuPromptLosesItsSixteenthRowBelowTheScreen) {
  // A scale other than 1 is set first, so the checks after the call prove that the prompt sets its
  // own scale and leaves it in force.
  presentation::SetTextScale(2, 2);
  presentation::ShowMenuPrompt(15, 100);
  EXPECT_EQ(hangul::TextStyle.scaleX, 1);
  EXPECT_EQ(hangul::TextStyle.scaleY, 1);
  // 35 bytes at scale 1: columns 0 to 279, rows 465 to 479.
  int ink = 0;
  // 35 bytes at 8 pixels end at column 279. A glyph is 16 rows high and would reach row 480 from
  // 465, one past the last row of the screen, so 15 rows are left to check.
  for (int y = 465; y < 480; ++y) {
    for (int x = 0; x < 280; ++x) {
      const std::uint8_t p = Pixel(x, y);
      ASSERT_TRUE(p == 15 || p == 100) << "colour " << int(p) << " at (" << x << ", " << y << ")";
      if (p == 15) ++ink;
    }
    EXPECT_EQ(Pixel(280, y), kSentinel) << "right of the prompt in row " << y;
  }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(Pixel(0, 464), kSentinel);
}

// Sends a key through the simulated keyboard and returns when the controller has handed on its
// last scan byte. The key is then already waiting when the code under test starts. A name without
// scan bytes fails the test and ends this helper.
void TypeNow(std::string_view key) {
  const auto bytes = hosts::ScanBytesForKey(key);
  ASSERT_TRUE(bytes.has_value()) << key;
  for (const std::uint8_t b : *bytes) pc::QueueScanByte(b);
  while (pc::keyboard_controller::Pending() > 0) pc::PollPoint();
}

TEST_F(TextLineDrawingTest, EndPageHoldsTwentySecondsThenFadesClearsAndRestores) {
  // A copy is taken because the fade changes the registers themselves.
  const pc::dac::Registers before = pc::dac::Colours();
  const std::uint32_t ticks = pc::bios_data::ReadTickCount();
  presentation::EndPage(15, 200);
  namespace events = events;
  const auto& record = Events();
  const auto waits = kiosk_test::All<events::KeyWaitBegins>(record);
  const auto ends = kiosk_test::All<events::KeyWaitEnds>(record);
  ASSERT_EQ(waits.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  // The hold is announced as 20 seconds and counted at 18 ticks a second, so it lasts 360 ticks.
  // No key was typed, so it has to run out by itself.
  EXPECT_EQ(waits[0].e, (events::KeyWaitBegins{events::Wait::TicksOrKey, 20}));
  EXPECT_FALSE(ends[0]->byKey) << "the hold ran out";
  const auto fadeBegins = kiosk_test::All<events::FadeOutBegins>(record);
  const auto fadeEnds = kiosk_test::All<events::FadeOutEnds>(record);
  ASSERT_EQ(fadeBegins.size(), 1u);
  ASSERT_EQ(fadeEnds.size(), 1u);
  EXPECT_EQ(fadeBegins[0]->steps, 64);
  // 64 waits of 10 ms, and each step's own DAC reads and writes on top.
  EXPECT_GE(fadeEnds[0].t - fadeBegins[0].t, 640);
  // The bound allows 2 ms a step for working through the palette, on top of the 10 ms wait.
  EXPECT_LE(fadeEnds[0].t - fadeBegins[0].t, 640 + 64 * 2);
  // 360 ticks of hold, and the fade's 640 ms (11 or 12 ticks) on top.
  const std::uint32_t elapsed = pc::bios_data::ReadTickCount() - ticks;
  EXPECT_GE(elapsed, 360u + 11u);
  EXPECT_LE(elapsed, 360u + 13u);
  // A grid of every seventh row and fifth column is looked at instead of all 307,200 pixels.
  for (int y = 0; y < 480; y += 7) {
    for (int x = 0; x < 640; x += 5)
      ASSERT_EQ(Pixel(x, y), 0) << "cleared at (" << x << ", " << y << ")";
  }
  for (int i = 0; i < 768; ++i) {
    // A DAC level has six bits, so both sides are masked to 63 before they are compared.
    ASSERT_EQ(pc::dac::Colours()[i] & 63, before[i] & 63) << "DAC byte " << i << " restored";
  }
}

// The brightest level in the DAC, sampled every virtual millisecond, falls by one a step.
TEST_F(TextLineDrawingTest, EndPageFadeStepsTenMillisecondsApart) {
  std::vector<std::pair<double, int>> changes;  // (ms, brightest level) when it changed
  // No level can be -1, so the first sample is recorded as a change and becomes changes[0].
  int last = -1;
  host_->periodNs = 1'000'000;
  host_->onPeriod = [&](pc::Nanoseconds now) {
    int brightest = 0;
    for (std::uint8_t v : pc::dac::Colours()) brightest = std::max(brightest, v & 63);
    if (brightest != last) changes.emplace_back(static_cast<double>(now) / 1e6, brightest);
    last = brightest;
  };
  // The key is waiting before the page ends, so the hold is over at once and the samples cover
  // little besides the fade.
  TypeNow("Space");
  presentation::EndPage(15, 100);
  host_->onPeriod = nullptr;
  // The default palette's brightest level is 63: 63 steps take it to 0, one each; the
  // restore brings it back at the end.
  ASSERT_GE(changes.size(), 65u);
  // From here changes[k] must be 63 - k: changes[1] is 62 and changes[63] is 0. With the starting
  // level and the restore that makes at least 65 entries.
  const std::size_t first = 1;  // changes[0] is the starting level
  for (std::size_t k = first; k < first + 63; ++k) {
    EXPECT_EQ(changes[k].second, 63 - static_cast<int>(k)) << "fade step " << k;
    // The first step is left out because the time before it depends on when the fade began.
    // Samples are 1 ms apart, so a step of 10 ms can measure as 9.
    if (k > first) {
      const double gap = changes[k].first - changes[k - 1].first;
      EXPECT_GE(gap, 9.0) << "between fade steps " << k - 1 << " and " << k;
      EXPECT_LE(gap, 13.0) << "between fade steps " << k - 1 << " and " << k;
    }
  }
  EXPECT_EQ(changes.back().second, 63) << "the palette is restored";
  // The 64th step changes nothing; its 10 ms still pass before the screen is cleared.
  EXPECT_GE(changes.back().first - changes[first + 62].first, 10.0);
}

TEST_F(TextLineDrawingTest, EndPageFadesEveryColourToBlackBeforeClearing) {
  // Watch the DAC at the last fade step: the fade ends where every colour is black.
  pc::dac::Registers atClear{};
  // The DAC is copied at the moment the fade reports its end. By the time EndPage returns the
  // palette has been restored, and the black state could no longer be read.
  host_->onEvent = [&atClear](const events::Event& event) {
    if (std::holds_alternative<events::FadeOutEnds>(event)) {
      atClear = pc::dac::Colours();
    }
  };
  TypeNow("Space");  // a key already waiting ends the hold at once
  presentation::EndPage(0, 100);
  host_->onEvent = nullptr;
  for (int i = 0; i < 768; ++i) ASSERT_EQ(atClear[i] & 63, 0) << "DAC byte " << i;
  const auto ends = kiosk_test::All<events::KeyWaitEnds>(Events());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0]->byKey) << "the waiting key ended the hold";
  const auto begins = kiosk_test::All<events::KeyWaitBegins>(Events());
  ASSERT_EQ(begins.size(), 1u);
  // Equal times mean that the wait found the key without letting the virtual clock move on.
  EXPECT_EQ(ends[0].t, begins[0].t) << "at its first poll";
  // The BIOS keyboard buffer is a ring and is empty when head and tail are equal. A key left in it
  // would be taken as the answer to the next wait.
  EXPECT_EQ(pc::bios_data::ReadWord(pc::bios_data::kKeyboardHead),
            pc::bios_data::ReadWord(pc::bios_data::kKeyboardTail))
      << "the key is discarded";
}

}  // namespace
