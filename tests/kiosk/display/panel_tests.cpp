/*
 * Each test fills display memory with a marker value through PaintMemory, draws with
 * display::DrawPanel and reads colour indexes back, so a pixel that was skipped can be told from
 * one painted in the wrong colour. Most styles here use five distinct colours, which makes a
 * colour read back name the part of the panel that painted it. Some tests check single pixels or
 * edge profiles, others compare whole snapshots of memory or count the changed pixels to catch
 * strays. The mode has to be set first and memory painted before each drawing, since the marker is
 * the only record of what was left alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "display_fixture.hpp"
#include "kiosk/display/panel.hpp"

namespace {

using display::PanelStyle;
using display_test::At;
using display_test::ChangedPixels;
using display_test::kUntouched;
using display_test::PaintMemory;
using display_test::Point;
using display_test::StartMode;
namespace vb = pc::video_bios;

// Distinct colours for the five colour bytes of a style.
constexpr std::uint8_t L = 1;  // light
constexpr std::uint8_t G = 2;  // groove
constexpr std::uint8_t D = 3;  // dark
constexpr std::uint8_t S = 4;  // shadow
constexpr std::uint8_t F = 5;  // fill
// As -1 is outside the range of a byte, it cannot be mistaken for a colour index; the profiles
// hold int for this reason.
constexpr int U = -1;          // not drawn: the screen keeps what it had

// Copies the whole display memory, so comparing two snapshots also covers bytes that lie beyond
// the visible rows. Pointers do not convert to bytes, so the braces select the vector's
// iterator-range constructor.
std::vector<std::uint8_t> Snapshot() {
  return {vb::DisplayMemory(), vb::DisplayMemory() + vb::kDisplayMemorySize};
}

// Repaints before drawing, so cases run in a loop cannot see each other's pixels. Several callers
// ignore the returned snapshot and read the screen with At instead.
std::vector<std::uint8_t> DrawnOnFreshScreen(int x1, int y1, int x2, int y2,
                                             const PanelStyle& style) {
  PaintMemory();
  display::DrawPanel(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                     static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), style);
  return Snapshot();
}

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartMode(4);
    PaintMemory();
  }
};

// The expected picture is a map from point to colour, built from overlapping strips. Groove and
// dark are both 8 here, so the bottom and right edges are 8 whichever of the two is used.
TEST_F(PanelTest, TheWarmBootPanelPaintsExactlyItsTableOfPixels) {
  const PanelStyle style{15, 8, 8, 0, 100, 0x22};
  struct Area {
    int x1, y1, x2, y2;
    std::uint8_t colour;
  };
  const Area areas[] = {
      {160, 280, 472, 280, 15},  {160, 281, 471, 281, 15},  // top rows
      {160, 280, 160, 350, 15},  {161, 280, 161, 349, 15},  // left columns
      {161, 350, 472, 350, 8},   {162, 349, 471, 349, 8},   // bottom rows
      {472, 281, 472, 350, 8},   {471, 282, 471, 349, 8},   // right columns
      {162, 282, 470, 348, 100},                            // face
  };
  std::map<Point, std::uint8_t> expected;
  for (const Area& a : areas) {
    for (int y = a.y1; y <= a.y2; ++y) {
      for (int x = a.x1; x <= a.x2; ++x) {
        // emplace keeps the first colour when a point is already present. The strips may therefore
        // share corners, such as (160, 280) in the top row and the left column, only if they agree
        // on the colour.
        const auto [it, fresh] = expected.emplace(Point{x, y}, a.colour);
        if (!fresh) {
          ASSERT_EQ(it->second, a.colour) << "areas disagree at " << x << "," << y;
        }
      }
    }
  }
  // Both corners belong to the panel: 472 - 160 + 1 = 313 columns and 350 - 280 + 1 = 71 rows.
  ASSERT_EQ(expected.size(), 313u * 71u) << "the areas cover the whole rectangle";

  display::DrawPanel(160, 280, 472, 350, style);
  // The scan reaches ten pixels past each side, so an edge drawn one pixel too far is reported
  // with its position.
  for (int y = 270; y <= 360; ++y) {
    for (int x = 150; x <= 482; ++x) {
      const auto it = expected.find({x, y});
      const int want = it == expected.end() ? kUntouched : it->second;
      ASSERT_EQ(At(x, y), want) << "colour index at (" << x << ", " << y << ")";
    }
  }
  // Counting over all changed pixels catches strays farther away than the scanned margin.
  EXPECT_EQ(ChangedPixels().size(), expected.size());
}

// With no flags set the panel still gets its edges, but edge and fill colours are all 0, so it
// comes out as one solid block. Inclusive corners make it 65 by 49 pixels rather than 64 by 48.
TEST_F(PanelTest, TheWipeTilePaintsAllItsPixelsColour0) {
  display::DrawPanel(0, 0, 64, 48, PanelStyle{0, 0, 0, 0, 0, 0});
  const std::vector<Point> drawn = ChangedPixels();
  ASSERT_EQ(drawn.size(), 65u * 49u);
  for (const Point& p : drawn) {
    ASSERT_LE(p.x, 64);
    ASSERT_LE(p.y, 48);
    ASSERT_EQ(At(p.x, p.y), 0) << "colour index at (" << p.x << ", " << p.y << ")";
  }
}

// The colours met going inwards from an edge of the panel, along the middle row or column.
struct ProfileCase {
  // One list serves both the left and the top edge, and the other both the right and the bottom,
  // because the edges are equally wide in rows and columns.
  const char* look;
  std::uint8_t flags;
  std::uint8_t groove;
  std::vector<int> fromTopLeft;
  std::vector<int> fromBottomRight;  // from the rectangle as given, shadow included
};

// In the flags, 0x01 adds the shadow, 0x02 makes edges thick, 0x20 is raised, and 0x10 and 0x20
// together are framed. For 0x13 the right edge at x2 = 180 reads shadow at 180 and 179, light at
// 178 and 177, then fill at 176.
TEST_F(PanelTest, EveryLookLaysOutItsEdgesFromTheOutsideIn) {
  const ProfileCase cases[] = {
      {"plain thin raised", 0x20, F, {L, F}, {D, F}},
      {"plain thin raised, own groove colour", 0x20, G, {L, F}, {G, F}},
      {"plain thin sunken", 0x10, F, {D, F}, {L, F}},
      {"plain thin, no flags", 0x00, F, {D, F}, {L, F}},
      {"plain thick raised", 0x22, F, {L, L, F}, {D, D, F}},
      {"plain thick sunken, own groove colour", 0x12, G, {G, G, F}, {L, L, F}},
      {"plain thin raised with shadow", 0x21, F, {L, F}, {S, S, D, F}},
      {"plain thick sunken with shadow", 0x13, F, {D, D, F}, {S, S, L, L, F}},
      {"framed thin", 0x30, G, {L, G, G, G, D, F}, {D, G, G, G, L, F}},
      {"framed thin, groove as fill", 0x30, F, {L, F, F, F, D, F}, {D, F, F, F, L, F}},
      {"framed thick", 0x32, G, {L, G, G, G, D, D, F}, {D, D, G, G, U, L, F}},
      {"framed thin with shadow", 0x31, G, {L, G, G, G, D, F}, {S, S, D, G, G, G, L, F}},
      {"framed thick with shadow", 0x33, G, {L, G, G, G, D, D, F}, {S, S, D, D, G, G, U, L, F}},
  };
  const int x1 = 100, y1 = 60, x2 = 180, y2 = 120;
  // The probes run along column 140 and row 90, far enough from the corners to cross only the
  // straight parts of the edges.
  const int midX = (x1 + x2) / 2, midY = (y1 + y2) / 2;
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.look);
    DrawnOnFreshScreen(x1, y1, x2, y2, PanelStyle{L, c.groove, D, S, F, c.flags});
    auto expect = [](int x, int y, int want, const char* edge, std::size_t step) {
      EXPECT_EQ(At(x, y), want == U ? kUntouched : want)
          << edge << " edge, " << step << " pixels in: colour index at (" << x << ", " << y << ")";
    };
    for (std::size_t i = 0; i < c.fromTopLeft.size(); ++i) {
      const int in = static_cast<int>(i);
      expect(x1 + in, midY, c.fromTopLeft[i], "left", i);
      expect(midX, y1 + in, c.fromTopLeft[i], "top", i);
    }
    for (std::size_t i = 0; i < c.fromBottomRight.size(); ++i) {
      const int in = static_cast<int>(i);
      expect(x2 - in, midY, c.fromBottomRight[i], "right", i);
      expect(midX, y2 - in, c.fromBottomRight[i], "bottom", i);
    }
  }
}

// Whole snapshots are compared, so the light edges and the shadow must stay on the same sides of
// the screen whichever corner is passed first.
TEST_F(PanelTest, CornersInEitherOrderDrawTheSamePanel) {
  const std::uint8_t looks[] = {0x00, 0x20, 0x22, 0x13, 0x21, 0x30, 0x32, 0x33};
  for (const std::uint8_t flags : looks) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    const PanelStyle style{L, G, D, S, F, flags};
    const auto reference = DrawnOnFreshScreen(200, 100, 260, 140, style);
    EXPECT_EQ(DrawnOnFreshScreen(260, 140, 200, 100, style), reference) << "both swapped";
    EXPECT_EQ(DrawnOnFreshScreen(200, 140, 260, 100, style), reference) << "rows swapped";
    EXPECT_EQ(DrawnOnFreshScreen(260, 100, 200, 140, style), reference) << "columns swapped";
  }
}

// Bit 0x10 makes a difference only beside 0x20, where the two select the frame; without 0x20,
// clearing it must leave the same memory.
TEST_F(PanelTest, FlagsWithoutTheRaisedBitAllDrawSunken) {
  const std::pair<std::uint8_t, std::uint8_t> pairs[] = {{0x10, 0x00}, {0x12, 0x02}, {0x11, 0x01}};
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE("flags " + std::to_string(a) + " and " + std::to_string(b));
    EXPECT_EQ(DrawnOnFreshScreen(10, 10, 90, 50, PanelStyle{L, G, D, S, F, a}),
              DrawnOnFreshScreen(10, 10, 90, 50, PanelStyle{L, G, D, S, F, b}));
  }
}

struct SizeCase {
  std::uint8_t flags;
  // This follows from the edge profiles: the pixels of both edges plus one of fill, less one
  // because a span is a difference. For 0x33 the edges take 6 and 8 pixels, so 15 pixels are
  // needed and the span is 14.
  int smallestSpan;  // the least x2 - x1 (and y2 - y1) that draws anything
};

// One dimension stays at 40, above every minimum in the table, so only the other can stop the
// drawing. The loop includes the minimum itself, which pins the limit from both sides.
TEST_F(PanelTest, RectanglesBelowTheLooksMinimumDrawNothing) {
  const SizeCase cases[] = {
      {0x20, 2}, {0x22, 4}, {0x21, 4}, {0x23, 6}, {0x30, 10}, {0x32, 12}, {0x31, 12}, {0x33, 14},
  };
  for (const SizeCase& c : cases) {
    const PanelStyle style{L, G, D, S, F, c.flags};
    for (int span = 0; span <= c.smallestSpan; ++span) {
      for (const bool wide : {true, false}) {
        SCOPED_TRACE("flags " + std::to_string(c.flags) + ", span " + std::to_string(span) +
                     (wide ? " in rows, 40 in columns" : " in columns, 40 in rows"));
        const int w = wide ? 40 : span, h = wide ? span : 40;
        DrawnOnFreshScreen(300, 200, 300 + w, 200 + h, style);
        const std::size_t drawn = display_test::CountChanged();
        if (span < c.smallestSpan) {
          EXPECT_EQ(drawn, 0u) << "pixels drawn";
        } else {
          EXPECT_GT(drawn, 0u) << "pixels drawn";
        }
      }
    }
  }
}

// When groove and fill differ, the groove colour replaces dark on the bottom and right edges of a
// plain raised panel, and dark must then appear nowhere at all.
TEST_F(PanelTest, BottomRightColourIsDarkOnlyWhenGrooveEqualsFill) {
  const int x1 = 20, y1 = 20, x2 = 120, y2 = 80;
  for (const std::uint8_t flags : {0x20, 0x22}) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    DrawnOnFreshScreen(x1, y1, x2, y2, PanelStyle{L, F, D, S, F, flags});
    EXPECT_EQ(At(x2, 50), D);
    EXPECT_EQ(At(70, y2), D);
    DrawnOnFreshScreen(x1, y1, x2, y2, PanelStyle{L, G, D, S, F, flags});
    for (const Point& p : ChangedPixels()) {
      ASSERT_NE(At(p.x, p.y), D) << "dark shows at (" << p.x << ", " << p.y << ")";
    }
  }
}

// The frame's inner edge ends at x2 - 5 and y2 - 5, which leaves one row and one column between it
// and the groove unpainted, here row 156 and column 196.
TEST_F(PanelTest, FramedThickLeavesTheGapAndTheLaterLineWinsAtEachCorner) {
  const int x1 = 100, y1 = 100, x2 = 200, y2 = 160;
  DrawnOnFreshScreen(x1, y1, x2, y2, PanelStyle{L, G, D, S, F, 0x32});
  for (int x = x1 + 4; x <= x2 - 4; ++x) {
    ASSERT_EQ(At(x, y2 - 4), kUntouched) << "row y2 - 4, column " << x;
  }
  for (int y = y1 + 4; y <= y2 - 4; ++y) {
    ASSERT_EQ(At(x2 - 4, y), kUntouched) << "column x2 - 4, row " << y;
  }
  // Where lines meet, the later one wins.
  struct Corner {
    int x, y;
    std::uint8_t colour;
  };
  // The inner edge has dark and light exchanged, so its top-left corner (104, 104) is dark. Where
  // light and dark lines meet, light remains: at (200, 100) on the outer edge and at (195, 104) on
  // the inner one.
  const Corner corners[] = {
      {x1, y1, L},         {x2, y1, L},         {x1, y2, L},         {x2, y2, D},
      {x2 - 1, y1 + 1, G}, {x2 - 1, y1 + 2, D}, {x1 + 1, y2 - 1, G}, {x1 + 2, y2 - 1, D},
      {x2 - 3, y2 - 3, G}, {x1 + 4, y1 + 4, D}, {x2 - 5, y1 + 4, L}, {x2 - 5, y1 + 5, L},
      {x2 - 6, y1 + 5, D}, {x1 + 4, y2 - 5, L}, {x1 + 5, y2 - 5, L}, {x1 + 5, y2 - 6, D},
      {x2 - 5, y2 - 5, L}, {x1 + 6, y1 + 6, F}, {x2 - 6, y2 - 6, F},
  };
  for (const Corner& c : corners) {
    EXPECT_EQ(At(c.x, c.y), c.colour)
        << "colour index at (x1 + " << c.x - x1 << ", y1 + " << c.y - y1 << ")";
  }
}

TEST_F(PanelTest, TheDropShadowHasSteppedEnds) {
  const int x1 = 100, y1 = 100, x2 = 200, y2 = 150;  // as given
  DrawnOnFreshScreen(x1, y1, x2, y2, PanelStyle{L, F, D, S, F, 0x21});
  // The panel itself ends two pixels in; the shadow fills the two rows and columns after it.
  const int px2 = x2 - 2, py2 = y2 - 2;
  for (int x = x1 + 1; x <= px2; ++x) EXPECT_EQ(At(x, py2 + 1), S) << "row 1, column " << x;
  for (int x = x1 + 2; x <= px2; ++x) EXPECT_EQ(At(x, py2 + 2), S) << "row 2, column " << x;
  for (int y = y1 + 1; y <= py2 + 2; ++y) EXPECT_EQ(At(px2 + 1, y), S) << "column 1, row " << y;
  for (int y = y1 + 2; y <= py2 + 2; ++y) EXPECT_EQ(At(px2 + 2, y), S) << "column 2, row " << y;
  // Three points at the top right and three at the bottom left: (199, 100), (200, 100), (200,
  // 101), (100, 149), (100, 150) and (101, 150).
  const Point kept[] = {{px2 + 1, y1}, {px2 + 2, y1}, {px2 + 2, y1 + 1},
                        {x1, py2 + 1}, {x1, py2 + 2}, {x1 + 1, py2 + 2}};
  for (const Point& p : kept) {
    EXPECT_EQ(At(p.x, p.y), kUntouched) << "the stepped end at (" << p.x << ", " << p.y << ")";
  }
  // The rectangle as given has 101 by 51 pixels, and all but the six stepped ones are painted:
  // 5151 - 6 = 5145.
  EXPECT_EQ(ChangedPixels().size(), 101u * 51u - 6u);
}

// The stepped left end falls at columns -50 and -49, off screen, so both shadow rows are complete
// from column 0. The upper steps remain visible, with column 629 starting at row 441 and column
// 630 at row 442.
TEST_F(PanelTest, TheDropShadowIsDrawnAndClippedWherePartOfThePanelIsOffScreen) {
  // Left part off screen, shadow rows at 477 and 478, shadow columns at 629 and 630.
  DrawnOnFreshScreen(-50, 440, 630, 478, PanelStyle{L, F, D, S, F, 0x21});
  for (int x = 0; x <= 628; ++x) {
    ASSERT_EQ(At(x, 477), S) << "shadow row 477, column " << x;
    ASSERT_EQ(At(x, 478), S) << "shadow row 478, column " << x;
  }
  for (int y = 442; y <= 478; ++y) {
    ASSERT_EQ(At(629, y), S) << "shadow column 629, row " << y;
    ASSERT_EQ(At(630, y), S) << "shadow column 630, row " << y;
  }
  EXPECT_EQ(At(629, 440), kUntouched);
  EXPECT_EQ(At(629, 441), S);
  EXPECT_EQ(At(0, 440), L) << "the top edge, clipped on the left";
  // A column of -50 used unclipped in a linear address would land at column 590 of the row above,
  // so for the top edge it would show up in row 439.
  for (const Point& p : ChangedPixels()) {
    ASSERT_TRUE(p.x <= 630 && p.y >= 440) << "outside the panel at " << p.x << "," << p.y;
  }
}

// The same wipe tile paints 65 by 49 pixels in mode 4, so an empty result here comes from leaving
// graphics and not from the arguments.
TEST(PanelTextModeTest, NothingIsDrawnWithoutAGraphicsMode) {
  StartMode(4);
  display::SelectMode(0);
  PaintMemory();
  display::DrawPanel(10, 10, 100, 100, PanelStyle{L, G, D, S, F, 0x33});
  display::DrawPanel(0, 0, 64, 48, PanelStyle{0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(display_test::ChangedAddresses().empty());
}

}  // namespace
