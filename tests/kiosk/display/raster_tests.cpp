/*
 * Checks the drawing primitives against the banked display memory, where a 64 KiB window has to be
 * moved whenever a run of pixels crosses a bank boundary. Tables of cases give arguments and the
 * expected pixels after clipping; each case repaints memory with a marker, draws, and compares the
 * changed pixels in address order. Many cases also take the difference of a running counter of
 * window moves, which shows where a primitive switched banks. The dash pattern is global state
 * that DrawLine reads, so it has to be set before the call. The last tests cover clearing by whole
 * banks and the silence of the primitives when no graphics mode is active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display_fixture.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "pc/clock.hpp"
#include "pc/speed.hpp"

namespace {

using display_test::At;
using display_test::ChangedAddresses;
using display_test::ChangedPixels;
using display_test::Describe;
using display_test::kUntouched;
using display_test::PaintMemory;
using display_test::Point;
using display_test::StartMode;
using display_test::Where;
namespace vb = pc::video_bios;

constexpr std::uint8_t kColour = 0x2A;
// Row 102 starts at offset 102 * 640 = 65280, which leaves 256 bytes of bank 0, so column 256 is
// the first byte of bank 1.
constexpr int kRowOfBankSplit = 102;  // at 640 pixels a row, bank 1 begins at (256, 102)

// Both ends are included, and from > to gives an empty list, which the tables use for "nothing
// drawn".
std::vector<Point> Row(int y, int from, int to) {
  std::vector<Point> points;
  for (int x = from; x <= to; ++x) points.push_back({x, y});
  return points;
}

std::vector<Point> Column(int x, int from, int to) {
  std::vector<Point> points;
  for (int y = from; y <= to; ++y) points.push_back({x, y});
  return points;
}

// Vectors compare element by element and ChangedPixels lists points by ascending address, so
// hand-written points need the same order before they are compared.
std::vector<Point> Sorted(std::vector<Point> points) {
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
    return display_test::Address(a.x, a.y) < display_test::Address(b.x, b.y);
  });
  return points;
}

class RasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartMode(4);
    PaintMemory();
  }
};

struct SpanCase {
  // The third argument is the fixed coordinate: a row for HLine, a column for VLine.
  int a, b, at;               // HLine (a, b, at) or VLine (a, b, at)
  int from, to;               // the pixels expected, from > to: none
  std::uint64_t windowMoves;  // SetBank calls that moved the window
};

// Ends may come in either order and are cut to columns 0 to 639. On row 102, columns 0 to 255 cost
// one window move, while 0 to 256 cost two, because the last pixel alone lies in bank 1. A span
// clipped away entirely must not move the window at all.
TEST_F(RasterTest, HLineClipsOrdersAndSplitsAtTheBankBoundary) {
  const SpanCase cases[] = {
      {0, 639, 102, 0, 639, 2},     {0, 256, 102, 0, 256, 2},
      {0, 255, 102, 0, 255, 1},     {256, 639, 102, 256, 639, 1},
      {5, 2, 10, 2, 5, 1},          {2, 5, 10, 2, 5, 1},
      {-5, 5, 10, 0, 5, 1},         {700, 800, 10, 1, 0, 0},
      {-50, -10, 10, 1, 0, 0},      {3, 3, 10, 3, 3, 1},
      {0, 639, -1, 1, 0, 0},        {0, 639, 480, 1, 0, 0},
      {639, 639, 479, 639, 639, 1}, {640, 640, 0, 1, 0, 0},
      {-1, -1, 0, 1, 0, 0},         {-32768, 32767, 479, 0, 639, 1},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE("HLine (" + std::to_string(c.a) + ", " + std::to_string(c.b) + ", " +
                 std::to_string(c.at) + ")");
    PaintMemory();
    // The counter keeps running, so it is read after the repaint and only the difference made by
    // the call is compared.
    const std::uint64_t moves = vb::WindowMoves();
    display::HLine(static_cast<std::int16_t>(c.a), static_cast<std::int16_t>(c.b),
                   static_cast<std::int16_t>(c.at), kColour);
    const std::vector<Point> expected = c.from <= c.to ? Row(c.at, c.from, c.to) : Row(0, 1, 0);
    const std::vector<Point> drawn = ChangedPixels();
    EXPECT_EQ(drawn, expected) << "drawn: " << Describe(drawn);
    for (const Point& p : drawn) ASSERT_EQ(At(p.x, p.y), kColour) << "colour index";
    EXPECT_EQ(vb::WindowMoves() - moves, c.windowMoves) << "window moves";
  }
}

// Looks at raw offsets instead of pixels, so the split is checked without the fixture's own
// conversion from address to point.
TEST_F(RasterTest, HLineAcrossRow102Puts256PixelsInBank0And384InBank1) {
  display::HLine(0, 639, kRowOfBankSplit, kColour);
  const std::uint8_t* memory = vb::DisplayMemory();
  for (std::uint32_t offset = 0xFF00; offset <= 0xFFFF; ++offset) {
    ASSERT_EQ(memory[offset], kColour) << Where(offset);
  }
  for (std::uint32_t offset = 0; offset < 384; ++offset) {
    ASSERT_EQ(memory[65536 + offset], kColour) << Where(65536 + offset);
  }
  EXPECT_EQ(ChangedAddresses().size(), 640u);
  // The left piece is drawn first, so the window is left on the bank of the right one.
  EXPECT_EQ(vb::WindowBank(), 1u) << "the second piece went through bank 1";
}

// The full height costs five moves: one to set the first bank and one for each of the four wraps.
// Down to row 101 the stepped offset is 102 * 640 = 65280, still in bank 0. Down to row 102 it
// becomes 65920, so a second move happens although no pixel is drawn after it.
TEST_F(RasterTest, VLineClipsOrdersAndMovesTheWindowWhereTheOffsetWraps) {
  const SpanCase cases[] = {
      {0, 479, 0, 0, 479, 5},
      {479, 0, 0, 0, 479, 5},
      {0, 479, 639, 0, 479, 5},
      {0, 479, 320, 0, 479, 5},
      {0, 479, -1, 1, 0, 0},
      {0, 479, 640, 1, 0, 0},
      {-10, 5, 7, 0, 5, 1},
      {470, 600, 7, 470, 479, 1},
      {9, 9, 9, 9, 9, 1},
      {0, 101, 0, 0, 101, 1},
      // The offset is stepped after every pixel, the last one included.
      {0, 102, 0, 0, 102, 2},
      {-32768, 32767, 100, 0, 479, 5},
      {500, 700, 3, 1, 0, 0},
      {-20, -5, 3, 1, 0, 0},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE("VLine (" + std::to_string(c.a) + ", " + std::to_string(c.b) + ", " +
                 std::to_string(c.at) + ")");
    PaintMemory();
    const std::uint64_t moves = vb::WindowMoves();
    display::VLine(static_cast<std::int16_t>(c.a), static_cast<std::int16_t>(c.b),
                   static_cast<std::int16_t>(c.at), kColour);
    const std::vector<Point> expected =
        c.from <= c.to ? Column(c.at, c.from, c.to) : Column(0, 1, 0);
    const std::vector<Point> drawn = ChangedPixels();
    EXPECT_EQ(drawn, expected) << "drawn: " << Describe(drawn);
    EXPECT_EQ(vb::WindowMoves() - moves, c.windowMoves) << "window moves";
  }
}

TEST_F(RasterTest, VLineDownTheLeftColumnChangesBankBetweenTheRowsWhereBanksBegin) {
  // Row 102 begins at 65280 and row 103 at 65920, on either side of 65536. The other pairs
  // straddle 131072, 196608 and 262144 in the same way.
  display::VLine(0, 479, 0, kColour);
  // Column 0 of row y is at y * 640; the bank changes wherever that crosses 64 KiB.
  const int lastRowOfBank[] = {102, 204, 307, 409};
  for (int bank = 0; bank < 4; ++bank) {
    const int row = lastRowOfBank[bank];
    EXPECT_EQ(display::LinearOffset(0, static_cast<std::int16_t>(row)) >> 16,
              static_cast<std::uint32_t>(bank));
    EXPECT_EQ(display::LinearOffset(0, static_cast<std::int16_t>(row + 1)) >> 16,
              static_cast<std::uint32_t>(bank + 1));
    EXPECT_EQ(At(0, row), kColour) << "row " << row;
    EXPECT_EQ(At(0, row + 1), kColour) << "row " << row + 1;
  }
  EXPECT_EQ(ChangedPixels(), Column(0, 0, 479));
}

struct CopyCase {
  int x, y, count;
  // For a negative x that leaves something visible, the first source byte is -x and the first
  // column is 0; otherwise they are 0 and x.
  int firstSource, firstColumn, written;  // written 0: nothing
};

// At x = -10 with 100 bytes, bytes 10 to 99 go to columns 0 to 89. The counts of 65535 need
// arithmetic wider than 16 bits: 600 + 65535 = 66135 would wrap to 599, an end before the start.
// From x = -32768 the copy begins at byte 32768 and is then cut to 640 bytes.
TEST_F(RasterTest, CopyRowClipsTheRunAndSkipsTheSourceBytesCutAwayOnTheLeft) {
  const CopyCase cases[] = {
      {-10, 200, 100, 10, 0, 90},
      {600, 200, 100, 0, 600, 40},
      {640, 200, 10, 0, 0, 0},
      {-100, 200, 100, 0, 0, 0},
      {-1, 200, 1, 0, 0, 0},
      {0, 200, 0, 0, 0, 0},
      {5, -1, 10, 0, 0, 0},
      {5, 480, 10, 0, 0, 0},
      {0, 102, 640, 0, 0, 640},
      {639, 479, 5, 0, 639, 1},
      {0, 479, 640, 0, 0, 640},
      // A count that reaches far past the row is cut at the screen's edge, not wrapped.
      {600, 200, 65535, 0, 600, 40},
      {-32768, 200, 65535, 32768, 0, 640},
      {32767, 200, 65535, 0, 0, 0},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE("CopyRow (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", s, " +
                 std::to_string(c.count) + ")");
    PaintMemory();
    // Exactly count bytes, so that reading one more is caught by the sanitizers.
    std::vector<std::uint8_t> source(static_cast<std::size_t>(c.count));
    // The values stay between 0 and 232, which keeps the marker out of the source, so every byte
    // written counts as a changed pixel.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i % 233);
    display::CopyRow(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), source.data(),
                     static_cast<std::uint16_t>(c.count));
    const std::vector<Point> drawn = ChangedPixels();
    // A wrong count ends the test here, which keeps the indexing of drawn below within bounds.
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.written)) << "bytes written";
    for (int i = 0; i < c.written; ++i) {
      const int column = c.firstColumn + i;
      ASSERT_EQ(drawn[i], (Point{column, c.y}));
      ASSERT_EQ(At(column, c.y), source[c.firstSource + i])
          << "column " << column << " should hold source byte " << c.firstSource + i;
    }
  }
}

// The source pointer has to carry on across the split. Byte 256 holds 256 * 7 % 229 = 189 and byte
// 0 holds 0, so a second piece that started again from the beginning of the source would be
// noticed at once.
TEST_F(RasterTest, CopyRowAcrossRow102Writes256BytesIntoBank0AndTheRestIntoBank1) {
  std::vector<std::uint8_t> source(640);
  for (std::size_t i = 0; i < source.size(); ++i)
    source[i] = static_cast<std::uint8_t>(i * 7 % 229);
  const std::uint64_t moves = vb::WindowMoves();
  display::CopyRow(0, kRowOfBankSplit, source.data(), 640);
  const std::uint8_t* memory = vb::DisplayMemory();
  for (std::uint32_t i = 0; i < 256; ++i) {
    ASSERT_EQ(memory[0xFF00 + i], source[i]) << Where(0xFF00 + i) << ", source byte " << i;
  }
  for (std::uint32_t i = 256; i < 640; ++i) {
    ASSERT_EQ(memory[65536 + i - 256], source[i])
        << Where(65536 + i - 256) << ", source byte " << i;
  }
  EXPECT_EQ(ChangedAddresses().size(), 640u) << "exactly 640 bytes are written";
  EXPECT_EQ(vb::WindowMoves() - moves, 2u);
}

struct LineCase {
  std::uint8_t pattern;
  int x1, y1, x2, y2;
  // Listed in the order that reads best, since the test sorts them by address before comparing.
  std::vector<Point> pixels;
};

// The walk goes towards higher columns, or higher rows on steep and vertical lines, whichever end
// is passed first. A solid line from (3, 1) to (0, 0) therefore has the same pixels as its
// reverse. A single point is drawn under pattern 4 too, although column 5 would be a gap in that
// pattern.
TEST_F(RasterTest, DrawLineVisitsThePixelsOfTheWalkThroughThePattern) {
  // A counter starts at the coordinate passed first and grows by one per pixel walked. Pattern 2
  // draws on even counts, 3 on the first two of every four, 4 on multiples of four, and 5 on all
  // but the last of four. From column 8 to 1 the walk begins at column 1 with count 8, giving 1,
  // 3, 5, 7. Clipped columns of a horizontal line do not advance it: from -3, column 0 has count
  // -3, so column 1 is the first one drawn.
  const LineCase cases[] = {
      {1, 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {1, 3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {1, 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {1, 0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
      {1, 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {1, -2, -2, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
      {1, 5, 5, 5, 5, {{5, 5}}},
      {4, 5, 5, 5, 5, {{5, 5}}},
      {1, -5, -5, -5, -5, {}},
      // Pattern 2 on a horizontal line: the phase starts at the first column as passed.
      {2, 1, 10, 8, 10, {{2, 10}, {4, 10}, {6, 10}, {8, 10}}},
      {2, 8, 10, 1, 10, {{1, 10}, {3, 10}, {5, 10}, {7, 10}}},
      {2, -3, 10, 4, 10, {{1, 10}, {3, 10}}},
      // And on a vertical one it starts at the first row as passed.
      {2, 20, 1, 20, 8, {{20, 2}, {20, 4}, {20, 6}, {20, 8}}},
      {2, 20, 8, 20, 1, {{20, 1}, {20, 3}, {20, 5}, {20, 7}}},
      {2, 20, -3, 20, 4, {{20, 1}, {20, 3}}},
      // A stepped line takes its phase from x1, also when the walk starts at the other end.
      {2, 0, 0, 3, 1, {{0, 0}, {2, 1}}},
      {2, 3, 1, 0, 0, {{1, 0}, {3, 1}}},
      {2, 1, 0, 2, 4, {{1, 1}, {2, 3}}},
      {3, 0, 5, 7, 5, {{0, 5}, {1, 5}, {4, 5}, {5, 5}}},
      {4, 9, 5, 0, 5, {{3, 5}, {7, 5}}},
      {5, 0, 7, 7, 7, {{0, 7}, {1, 7}, {2, 7}, {4, 7}, {5, 7}, {6, 7}}},
      // Across the bank boundary in row 102: columns 256 and 257 lie in bank 1.
      {3,
       250,
       102,
       262,
       102,
       {{252, 102}, {253, 102}, {256, 102}, {257, 102}, {260, 102}, {261, 102}}},
      {1, 0, 700, 639, 700, {}},
      {1, 700, 0, 700, 479, {}},
      {1, 700, 5, 800, 5, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE("pattern " + std::to_string(c.pattern) + ", DrawLine (" + std::to_string(c.x1) +
                 ", " + std::to_string(c.y1) + ", " + std::to_string(c.x2) + ", " +
                 std::to_string(c.y2) + ")");
    PaintMemory();
    // The pattern is global and outlives the call, so each case sets its own.
    display::linePattern = c.pattern;
    display::DrawLine(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                      static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2), kColour);
    const std::vector<Point> drawn = ChangedPixels();
    EXPECT_EQ(drawn, Sorted(c.pixels)) << "drawn: " << Describe(drawn);
  }
}

// The comparison holds only while linePattern is 1, because HLine and VLine draw solid. Rows 101
// to 103 surround the bank split, and columns 255 and 256 lie on either side of it within row 102.
// Whole memory is compared, so a pixel in the wrong bank is found as well.
TEST_F(RasterTest, SolidHorizontalAndVerticalLinesMatchHLineAndVLine) {
  std::vector<std::uint8_t> spans(vb::kDisplayMemorySize);
  for (const int y : {0, 101, 102, 103, 479}) {
    SCOPED_TRACE("row " + std::to_string(y));
    PaintMemory();
    display::HLine(0, 639, static_cast<std::int16_t>(y), kColour);
    std::copy_n(vb::DisplayMemory(), spans.size(), spans.begin());
    PaintMemory();
    display::DrawLine(0, static_cast<std::int16_t>(y), 639, static_cast<std::int16_t>(y), kColour);
    EXPECT_TRUE(std::equal(spans.begin(), spans.end(), vb::DisplayMemory()));
  }
  for (const int x : {0, 255, 256, 320, 639}) {
    SCOPED_TRACE("column " + std::to_string(x));
    PaintMemory();
    display::VLine(0, 479, static_cast<std::int16_t>(x), kColour);
    std::copy_n(vb::DisplayMemory(), spans.size(), spans.begin());
    PaintMemory();
    display::DrawLine(static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(x), 479, kColour);
    EXPECT_TRUE(std::equal(spans.begin(), spans.end(), vb::DisplayMemory()));
  }
}

// Were pattern 4 still in force, only columns 0, 4, 8 and 12 of these sixteen would be drawn.
TEST_F(RasterTest, InitRasterMakesThePatternSolidAgain) {
  display::linePattern = 4;
  display::InitRaster();
  EXPECT_EQ(display::linePattern, 1);
  display::DrawLine(0, 0, 15, 0, kColour);
  EXPECT_EQ(ChangedPixels(), Row(0, 0, 15));
}

struct ClearCase {
  std::uint8_t modeRow;
  std::uint32_t banksFilled;
};

// Whole banks are filled, not just the visible pixels. Mode row 4 shows 640 * 480 = 307200 bytes,
// which reach into a fifth bank, so 5 * 65536 = 327680 bytes change and the 20480 after the last
// pixel are painted too.
TEST(ClearScreenTest, FillsTheModesBanksFromBank0) {
  const ClearCase cases[] = {{2, 4}, {3, 4}, {4, 5}, {5, 8}, {6, 12}};
  for (const ClearCase& c : cases) {
    SCOPED_TRACE("mode row " + std::to_string(c.modeRow));
    StartMode(c.modeRow);
    PaintMemory();
    const std::uint64_t moves = vb::WindowMoves();
    display::ClearScreen(kColour);
    const std::uint8_t* memory = vb::DisplayMemory();
    const std::uint32_t filled = c.banksFilled * 65536;
    EXPECT_EQ(std::count(memory, memory + filled, kColour), filled);
    EXPECT_EQ(std::count(memory + filled, memory + vb::kDisplayMemorySize, kUntouched),
              vb::kDisplayMemorySize - filled)
        << "bytes past bank " << c.banksFilled - 1;
    EXPECT_EQ(vb::WindowMoves() - moves, c.banksFilled) << "one window move per bank";
  }
}

// A bank count of 0 acts as 256 here, as with a byte counter that is decremented before it is
// tested. The move counter alone cannot show this, since refused banks are not counted, so the
// elapsed time is checked as well.
TEST(ClearScreenTest, ABankCountOf0RunsThroughAll256BankNumbersWithoutHarm) {
  StartMode(7);
  PaintMemory();
  const std::uint64_t moves = vb::WindowMoves();
  const pc::Nanoseconds before = pc::Now();
  display::ClearScreen(kColour);
  const std::uint8_t* memory = vb::DisplayMemory();
  EXPECT_EQ(std::count(memory, memory + vb::kDisplayMemorySize, kColour), vb::kDisplayMemorySize);
  // The adapter refuses the bank numbers past its memory, so only those within it move.
  EXPECT_EQ(vb::WindowMoves() - moves, vb::kDisplayMemorySize / 65536);
  // But all 256 numbers were asked for and a bank's worth was filled for each.
  EXPECT_EQ(pc::Now() - before, 256 * (pc::speed::kWindowMove + 65536 * pc::speed::kBlockByte));
}

// Every primitive, with arguments that would draw on a graphics screen.
void DrawWithEveryPrimitive() {
  const std::uint8_t row[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  display::CopyRow(0, 0, row, 16);
  display::HLine(0, 100, 5, kColour);
  display::HLine(7, 7, 5, kColour);
  display::VLine(0, 100, 5, kColour);
  display::VLine(7, 7, 9, kColour);
  // One sloped, one horizontal, one vertical and one single-point line, so that each shape of line
  // has to respect the missing graphics mode.
  display::DrawLine(0, 0, 100, 37, kColour);
  display::DrawLine(0, 9, 100, 9, kColour);
  display::DrawLine(9, 0, 9, 100, kColour);
  display::DrawLine(3, 3, 3, 3, kColour);
  display::ClearScreen(kColour);
}

// Reaches the inactive state in two ways: by leaving mode 4 for text, and by asking for mode 4 on
// a machine without VBE. In both, the primitives must neither write memory nor move the window.
TEST(RasterTextModeTest, NothingIsDrawnInTextModeOrWithoutVbe) {
  StartMode(4);
  display::SelectMode(0);
  ASSERT_EQ(display::VideoState.graphicsActive, 0);
  PaintMemory();
  std::uint64_t moves = vb::WindowMoves();
  DrawWithEveryPrimitive();
  EXPECT_TRUE(ChangedAddresses().empty()) << "text mode";
  EXPECT_EQ(vb::WindowMoves(), moves);

  hosts::HeadlessOptions noVbe;
  noVbe.vesa = false;
  StartMode(4, noVbe);
  ASSERT_EQ(display::VideoState.graphicsActive, 0);
  PaintMemory();
  // Read again because the second StartMode and the repaint come after the first reading, and only
  // the drawing calls may be judged.
  moves = vb::WindowMoves();
  DrawWithEveryPrimitive();
  EXPECT_TRUE(ChangedAddresses().empty()) << "without VBE";
  EXPECT_EQ(vb::WindowMoves(), moves);
}

}  // namespace
