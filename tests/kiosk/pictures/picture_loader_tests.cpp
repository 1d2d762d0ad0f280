// The PCX loader on hand-made files: placement and clipping of rows, the run-length codes,
// the window of encoded data, the kinds of picture and their colours, the settings, files
// that end early, and header values beyond the working storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>

#include "kiosk/display/palette.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/pictures/palette_adaptation.hpp"
#include "kiosk/pictures/picture_loader.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/chips/dac.hpp"
#include "picture_fixture.hpp"

namespace {

using pictures::LoadPicture;
using pictures::PicturePalette;
using pictures_test::Bytes;
using pictures_test::EncodeLine;
using pictures_test::kScreenHeight;
using pictures_test::kScreenWidth;
using pictures_test::PcxFields;
using pictures_test::PcxFile;
using pictures_test::PictureTest;
using pictures_test::TestPalette;

constexpr std::uint8_t kMarker = 0xEE;  // what the screen holds where nothing is drawn

// Picture content with long runs, single bytes of C0h and above, and every value.
std::uint8_t Content(int x, int y) {
  // Blocks of 16 x 8 pixels whose value depends on y alone, which gives runs along a row. At (0,
  // 0) this is 200, or C8h, a value that has to be encoded as a run even when it stands alone.
  if ((x / 16 + y / 8) % 3 == 0) return static_cast<std::uint8_t>(y * 3 + 200);
  // Elsewhere neighbours mostly differ and go as single codes. At (20, 2) the sum is 140 + 26 + 0
  // = 166; larger sums wrap at 256.
  return static_cast<std::uint8_t>(x * 7 + y * 13 + (x * y) % 5);
}

// Builds a complete 256-colour file by asking pixel for each position. The header holds the last
// column and row, not the size: 320 x 200 gives xmax 319, ymax 199 and 320 bytes a line, without
// padding.
Bytes Picture256(int width, int height, const std::function<std::uint8_t(int, int)>& pixel) {
  PcxFields fields;
  fields.xmax = static_cast<std::uint16_t>(width - 1);
  fields.ymax = static_cast<std::uint16_t>(height - 1);
  fields.bytesPerLine = static_cast<std::uint16_t>(width);
  Bytes data;
  Bytes line(width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) line[x] = pixel(x, y);
    EncodeLine(line, data);
  }
  const Bytes palette = TestPalette();
  return PcxFile(fields, data, palette);
}

// Data of exactly 1020 bytes holding rows one-byte literals behind zero-length runs, for a
// picture whose decoded line is one byte. The code after the last row then lies at window
// index 1020, beyond the file: if the loader needs one more row, the window moves on to a
// position past the end and the read fails.
Bytes RowsEndingAtWindowEdge(int rows) {
  Bytes data;
  // Each pair fills two bytes and adds no pixel. For 480 rows there are 270 pairs, 540 bytes, and
  // 540 + 480 = 1020; an odd number of rows would come out one byte short.
  for (int i = 0; i < (1020 - rows) / 2; ++i) {
    data.push_back(0xC0);
    data.push_back(0x00);
  }
  // Both values are below C0h and so are literals. With an even number of rows the last one is
  // AAh.
  for (int i = 0; i < rows; ++i) data.push_back(static_cast<std::uint8_t>(i % 2 ? 0xAA : 0x55));
  return data;
}

std::string Where(int x, int y) {
  std::ostringstream out;
  out << "screen (" << x << ", " << y << ")";
  return out.str();
}

// Adds short forms of LoadPicture to the fixture. The palette argument is the global
// PicturePalette in every load, so tests fill it beforehand and look at it afterwards.
class LoaderTest : public PictureTest {
 protected:
  void Load(const std::string& name, int x, int y, int firstCol, int firstRow, int lastCol,
            int lastRow) {
    // The loader takes 16-bit signed arguments; values passed to Load must lie in -32768 to 32767
    // or they change in the cast.
    LoadPicture(name, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                static_cast<std::int16_t>(firstCol), static_cast<std::int16_t>(firstRow),
                static_cast<std::int16_t>(lastCol), static_cast<std::int16_t>(lastRow),
                PicturePalette);
  }
  // The limits 640 and 480 lie one past the last screen column and row, so only the picture's own
  // size and the screen cut the drawing.
  void LoadWholeScreen(const std::string& name) { Load(name, 0, 0, 0, 0, 640, 480); }
};

TEST_F(LoaderTest, WholeScreenPictureIsDrawnInItsColoursSetBeforeTheFirstRow) {
  WriteFile("PIC.PCX", Picture256(640, 480, Content));
  const Bytes palette = TestPalette();
  Bytes expectedDac(768);
  // The file has 8-bit components and the DAC 6-bit ones: 255 becomes 63.
  for (int i = 0; i < 768; ++i) expectedDac[i] = palette[i] >> 2;

  // Whenever the host looks in while the load runs and a row is on the screen, the DAC must
  // already hold the picture's colours.
  FillScreen(kMarker);
  int looksWithARow = 0;
  int looksWithoutColours = 0;
  host_->periodNs = 100'000;
  host_->onPeriod = [&](pc::Nanoseconds) {
    // The picture's first pixel is 200, not the marker, so a change here means that row 0 has been
    // drawn.
    if (Pixel(0, 0) == kMarker) return;
    ++looksWithARow;
    if (DacBytes() != expectedDac) ++looksWithoutColours;
  };
  LoadWholeScreen("PIC.PCX");
  // The callback refers to local variables of this test and must not be called once they are gone.
  host_->onPeriod = nullptr;

  EXPECT_EQ(pictures::pictureFailed, 0);
  EXPECT_GT(looksWithARow, 0) << "the host never looked in while rows were being drawn";
  EXPECT_EQ(looksWithoutColours, 0) << "rows were on the screen before the DAC held the colours";
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The counter goes up for each wrong pixel, but only the first five are reported one by one,
      // which keeps a badly drawn screen from flooding the log.
      if (Pixel(x, y) != Content(x, y) && wrong++ < 5) {
        ADD_FAILURE() << Where(x, y) << " holds colour index " << int{Pixel(x, y)}
                      << ", the picture has " << int{Content(x, y)};
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels that differ from the picture";
  EXPECT_EQ(DacBytes(), expectedDac) << "the DAC holds each palette byte shifted right by 2";
  EXPECT_EQ(Bytes(PicturePalette.begin(), PicturePalette.end()), expectedDac);
}

TEST_F(LoaderTest, MissingFileSetsPictureFailedAndChangesNothing) {
  // The folder holds a picture, only under another name, so the first load fails for want of the
  // name and not for want of files.
  WriteFile("THERE.PCX", Picture256(4, 4, Content));
  FillScreen(kMarker);
  const Bytes dacBefore = DacBytes();
  // A filler that shows whether the loader wrote to its palette argument.
  PicturePalette.fill(0x2A);
  LoadWholeScreen("NOTHERE.PCX");
  EXPECT_EQ(pictures::pictureFailed, 1);
  EXPECT_EQ(ChangedOutside(kMarker, 0, 0, 0, 0), 0) << "pixels changed by a missing picture";
  EXPECT_EQ(DacBytes(), dacBefore);
  EXPECT_TRUE(std::all_of(PicturePalette.begin(), PicturePalette.end(), [](std::uint8_t b) {
    return b == 0x2A;
  })) << "the palette argument must keep its contents";

  LoadWholeScreen("there.pcx");  // names match whatever their case, as on a FAT disk
  EXPECT_EQ(pictures::pictureFailed, 0) << "the next load that opens its file clears the flag";
  EXPECT_EQ(Pixel(1, 1), Content(1, 1));
}

TEST_F(LoaderTest, WithoutGraphicsModeNothingHappensAndPictureFailedKeepsItsValue) {
  WriteFile("PIC.PCX", Picture256(8, 8, Content));
  display::SelectMode(0);
  ASSERT_EQ(display::VideoState.graphicsActive, 0);
  const Bytes dacBefore = DacBytes();
  PicturePalette.fill(0x2A);
  // Starting from both values shows that the flag is neither set nor cleared: with one start
  // value, a load that wrote the same value would go unnoticed.
  for (const std::uint8_t before : {0, 1}) {
    // The file that exists and the one that does not must behave alike, since without a graphics
    // mode neither outcome may be reported.
    for (const char* name : {"PIC.PCX", "NOTHERE.PCX"}) {
      pictures::pictureFailed = before;
      LoadWholeScreen(name);
      EXPECT_EQ(pictures::pictureFailed, before) << name;
    }
  }
  EXPECT_EQ(ChangedOutside(0, 0, 0, 0, 0), 0) << "display memory changed in text mode";
  EXPECT_EQ(DacBytes(), dacBefore);
  EXPECT_EQ(PicturePalette[0], 0x2A);
}

// Where each picture pixel lands for the given arguments: the loader's placement rules,
// written out one pixel at a time.
struct Placement {
  const char* what;
  int width, height;
  int x, y, firstCol, firstRow, lastCol, lastRow;
};

TEST_F(LoaderTest, PicturePixelsLandWhereTheArgumentsSay) {
  // Columns are moved so that firstCol lands on x, while rows keep their distance from the
  // picture's top. In the window case columns 5 to 40 land on 50 to 85, but rows 7 to 25 land on
  // 30 + 7 = 37 to 55.
  const Placement cases[] = {
      {"whole-screen arguments, smaller picture", 320, 200, 0, 0, 0, 0, 640, 480},
      {"firstCol 10 lands on screen column x", 100, 60, 0, 0, 10, 0, 640, 480},
      {"firstRow 20: rows above decoded, not drawn", 100, 60, 0, 0, 0, 20, 640, 480},
      {"moved to (50, 30)", 100, 60, 50, 30, 0, 0, 640, 480},
      {"a window of the picture", 100, 60, 50, 30, 5, 7, 40, 25},
      {"negative firstCol and firstRow count as 0", 100, 60, 0, 0, -5, -9, 640, 480},
      {"negative x: later columns start at 0", 100, 60, -20, 0, 0, 0, 640, 480},
      {"negative x with firstCol", 100, 60, -20, 0, 5, 0, 640, 480},
      {"negative y: rows from -y keep their places", 100, 60, 0, -15, 0, 0, 640, 480},
      {"negative lastCol draws nothing", 100, 60, 0, 0, 0, 0, -1, 480},
      {"lastCol below firstCol draws nothing", 100, 60, 0, 0, 30, 0, 29, 480},
      {"cut at the right edge", 100, 60, 600, 0, 0, 0, 640, 480},
      {"cut at the bottom", 100, 60, 0, 450, 0, 0, 640, 480},
      {"wider than the screen: 641 pixels handed over", 700, 3, 0, 0, 0, 0, 640, 480},
      {"taller than the screen", 4, 500, 0, 0, 0, 0, 640, 480},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("PLACE.PCX", Picture256(c.width, c.height, Content));
    FillScreen(kMarker);
    Load("PLACE.PCX", c.x, c.y, c.firstCol, c.firstRow, c.lastCol, c.lastRow);

    // Everything starts as the marker, so a pixel drawn where none belongs counts as wrong just
    // like a missing one.
    std::vector<int> expected(kScreenWidth * kScreenHeight, kMarker);
    const int x = std::max(c.x, 0);
    const int y = std::max(c.y, 0);
    // Columns left of the screen are skipped in the picture. With x -20 and firstCol 5 the first
    // column shown is 25, at screen column 0, and columns 25 to 99 fill 0 to 74.
    const int firstCol = std::max(c.firstCol, 0) + std::max(-c.x, 0);
    // With y -15 the first row shown is 15, and as y itself counts as 0 it lands on screen row 15;
    // screen rows 0 to 14 keep the marker.
    const int firstRow = std::max(c.firstRow, 0) + std::max(-c.y, 0);
    const int lastCol = std::min(c.lastCol, c.width - 1);
    // The limit is kScreenHeight, not one less, because row 480 is still decoded; the bounds check
    // below drops it from the expected screen.
    const int lastRow = std::min({c.lastRow, c.height - 1, kScreenHeight});
    for (int r = firstRow; r <= lastRow; ++r) {
      for (int col = firstCol; col <= lastCol; ++col) {
        const int sx = x + col - firstCol;
        const int sy = y + r;
        if (sx < kScreenWidth && sy < kScreenHeight)
          expected[sy * kScreenWidth + sx] = Content(col, r);
      }
    }
    int wrong = 0;
    for (int sy = 0; sy < kScreenHeight; ++sy) {
      for (int sx = 0; sx < kScreenWidth; ++sx) {
        const int want = expected[sy * kScreenWidth + sx];
        if (Pixel(sx, sy) != want && wrong++ < 3) {
          ADD_FAILURE() << Where(sx, sy) << " holds colour index " << int{Pixel(sx, sy)}
                        << ", expected " << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels not where the arguments put them";
  }
}

TEST_F(LoaderTest, NegativeLastRowLeavesOnlyTheScreenHeightToEndDecoding) {
  WriteFile("TALL.PCX", Picture256(8, 500, Content));
  FillScreen(kMarker);
  // A lastRow of -1 does not end the drawing, unlike a negative lastCol, which draws nothing. The
  // picture has 500 rows, so the screen is what stops it.
  Load("TALL.PCX", 0, 0, 0, 0, 640, -1);
  EXPECT_EQ(Pixel(3, 0), Content(3, 0));
  EXPECT_EQ(Pixel(3, 479), Content(3, 479)) << "rows run on to the bottom of the screen";
}

// The run-length codes, on a picture of two rows of four bytes.
struct CodeCase {
  const char* what;
  Bytes data;
  std::array<std::uint8_t, 4> row0;
  std::array<std::uint8_t, 4> row1;
};

TEST_F(LoaderTest, RunLengthCodesFillTheLineAsTheyShould) {
  // In the first case C6h 09h gives six nines, of which four fill row 0 and two are dropped, so
  // row 1 starts at the next code. In the second, C0h 77h adds nothing, C1h C5h gives the pixel
  // C5h, BFh is the largest literal, and FFh 0Ah is a run of 63 of which two pixels fit.
  const CodeCase cases[] = {
      {"a run past the end of a line loses its excess",
       {0xC6, 0x09, 0x01, 0x02, 0x03, 0x04},
       {9, 9, 9, 9},
       {1, 2, 3, 4}},
      {"C0h is a run of length 0 that uses up its value byte",
       {0x05, 0xC0, 0x77, 0x06, 0x07, 0x08, 0xC1, 0xC5, 0xBF, 0xFF, 0x0A},
       {5, 6, 7, 8},
       {0xC5, 0xBF, 0x0A, 0x0A}},
      {"runs that end on the line's end",
       {0xC4, 0x33, 0xC2, 0x44, 0xC2, 0x55},
       {0x33, 0x33, 0x33, 0x33},
       {0x44, 0x44, 0x55, 0x55}},
      {"a literal, then a run over the end",
       {0x01, 0xC5, 0x02, 0x03, 0x04, 0x05, 0x06},
       {1, 2, 2, 2},
       {3, 4, 5, 6}},
  };
  PcxFields fields;
  fields.xmax = 3;
  fields.ymax = 1;
  fields.bytesPerLine = 4;
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("CODES.PCX", PcxFile(fields, c.data, TestPalette()));
    FillScreen(kMarker);
    LoadWholeScreen("CODES.PCX");
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(Pixel(x, 0), c.row0[x]) << Where(x, 0);
      EXPECT_EQ(Pixel(x, 1), c.row1[x]) << Where(x, 1);
    }
    // Four columns and two rows may change; excess from a run must not spill beyond them.
    EXPECT_EQ(ChangedOutside(kMarker, 0, 0, 4, 2), 0);
  }
}

TEST_F(LoaderTest, RunsAtTheWindowsLastIndicesAreReadWhole) {
  // Row 0: literals at window indices 0..1019, a run at 1020/1021, then the window moves on
  // by 1021 and column 1023 comes from index 1 of the next window. Row 1: a run at index
  // 1019/1020 of that window, then the window moves again.
  std::vector<std::uint8_t> row0(1024);
  std::vector<std::uint8_t> row1(1024);
  Bytes data;
  // Values up to 190 stay below C0h, so each byte is a literal and data offset equals column. The
  // inner assignment records the expected pixel along with the encoded byte.
  for (int c = 0; c < 1020; ++c) data.push_back(row0[c] = static_cast<std::uint8_t>(c % 191));
  // A run of three at data offsets 1020 and 1021. Its value byte must come from the same window as
  // its code, before the window moves.
  data.push_back(0xC3);
  data.push_back(0xD0);
  row0[1020] = row0[1021] = row0[1022] = 0xD0;
  data.push_back(row0[1023] = 0x11);
  ASSERT_EQ(data.size(), 1023u);
  // Window 2 starts at data offset 1021; its index 1019 is data offset 2040.
  for (int c = 0; data.size() < 2040; ++c) {
    // The data grows from 1023 to 2040 bytes, which gives 1017 literals for columns 0 to 1016.
    data.push_back(row1[c] = static_cast<std::uint8_t>((c * 3) % 191));
  }
  // A run of four at data offsets 2040 and 2041, indices 1019 and 1020 of the second window, for
  // columns 1017 to 1020.
  data.push_back(0xC4);
  data.push_back(0xE0);
  for (int c = 1017; c <= 1020; ++c) row1[c] = 0xE0;
  for (int c = 1021; c <= 1023; ++c) data.push_back(row1[c] = static_cast<std::uint8_t>(c % 100));

  PcxFields fields;
  fields.xmax = 1023;
  fields.ymax = 1;
  fields.bytesPerLine = 1024;
  WriteFile("EDGE.PCX", PcxFile(fields, data, TestPalette()));
  // The row is wider than the screen, so two loads are needed to see it all: columns 0 to 639,
  // then the 384 columns 640 to 1023.
  for (const int firstCol : {0, 640}) {
    Load("EDGE.PCX", 0, 0, firstCol, 0, 1023, 1);
    const int shown = firstCol == 0 ? 640 : 384;
    for (int x = 0; x < shown; ++x) {
      ASSERT_EQ(Pixel(x, 0), row0[firstCol + x])
          << "picture column " << firstCol + x << " of row 0";
      ASSERT_EQ(Pixel(x, 1), row1[firstCol + x])
          << "picture column " << firstCol + x << " of row 1";
    }
  }
}

TEST_F(LoaderTest, RowsAreDecodedUpToTheScreenHeight) {
  // 480 rows end the data with the next code at window index 1020. A picture taller than
  // the screen needs row 480 too: its code lies past the file and moves the window beyond the
  // end, so the read fails. A picture of 480 rows stops before it.
  PcxFields fields;
  // One bit a pixel, one plane and one byte a line make each literal a whole row of eight pixels,
  // as RowsEndingAtWindowEdge needs.
  fields.bitsPerPixel = 1;
  fields.planes = 1;
  fields.xmax = 7;
  fields.bytesPerLine = 1;
  fields.ymax = 479;
  WriteFile("EXACT.PCX", PcxFile(fields, RowsEndingAtWindowEdge(480)));
  // The file now claims 600 rows over the same data; the loader stops at row 480, the one row the
  // data lacks.
  fields.ymax = 599;
  WriteFile("TALL.PCX", PcxFile(fields, RowsEndingAtWindowEdge(480)));
  Bytes enough = RowsEndingAtWindowEdge(480);
  // One more literal, at window index 1020, gives row 480 its byte, so the window need not move
  // and the load ends normally.
  enough.push_back(0x0F);
  WriteFile("TALL481.PCX", PcxFile(fields, enough));

  for (const char* name : {"EXACT.PCX", "TALL481.PCX"}) {
    FillScreen(kMarker);
    LoadWholeScreen(name);
    // AAh is 10101010 in binary, so pixel 0 is set and pixel 1 is clear.
    EXPECT_EQ(Pixel(0, 479), 15) << name << ": row 479 is 0AAh";
    EXPECT_EQ(Pixel(1, 479), 0) << name;
  }
  // EXPECT_EXIT runs the load in a child process, so the exit with code 100 leaves this test's own
  // machine running.
  EXPECT_EXIT(LoadWholeScreen("TALL.PCX"), ::testing::ExitedWithCode(100), "Runtime error 100");
}

TEST_F(LoaderTest, CodesPastAShortReadComeFromTheWindowAsThatReadLeftIt) {
  // 1021 bytes of data: the first window is a short read of them all. Row 255 begins with the
  // last byte, at index 1020; the window then moves on to the file's end, where the read
  // takes 0 bytes and leaves the window as it was, so the row goes on with bytes 0, 1 and 2.
  PcxFields fields;
  fields.bitsPerPixel = 1;
  fields.planes = 1;
  fields.xmax = 31;
  fields.ymax = 255;
  fields.bytesPerLine = 4;
  Bytes data;
  // The values run from 1 to 190, all literals, so four bytes make a row and row 255 starts at
  // byte 255 * 4 = 1020.
  for (int k = 0; k < 1021; ++k) data.push_back(static_cast<std::uint8_t>(1 + k % 190));
  WriteFile("END.PCX", PcxFile(fields, data));
  FillScreen(kMarker);
  LoadWholeScreen("END.PCX");
  // In numbers: data[1020] is 1 + 1020 % 190 = 71, and the bytes after it are 1, 2 and 3.
  const std::uint8_t row255[4] = {data[1020], data[0], data[1], data[2]};
  for (int x = 0; x < 32; ++x) {
    // The leftmost pixel is bit 7 of its byte.
    const int bit = row255[x / 8] >> (7 - x % 8) & 1;
    EXPECT_EQ(Pixel(x, 255), bit ? 15 : 0) << Where(x, 255);
  }
  EXPECT_EQ(Pixel(0, 256), kMarker) << "decoding ends after row 255";
}

std::array<std::uint8_t, 48> TestColormap() {
  std::array<std::uint8_t, 48> colormap{};
  for (int i = 0; i < 16; ++i) {
    // Entry 1 is (16, 239, 7), which the DAC holds as (4, 59, 1) after the shift right by 2. The
    // last entry is (240, 15, 63).
    colormap[i * 3] = static_cast<std::uint8_t>(i * 16);
    colormap[i * 3 + 1] = static_cast<std::uint8_t>(255 - i * 16);
    colormap[i * 3 + 2] = static_cast<std::uint8_t>(i * 4 + 3);
  }
  return colormap;
}

// A 16-colour line of 16 pixels whose values are 0..15 (row 0) or 15..0 (row 1), as planes.
Bytes PlanarTwoRows() {
  Bytes data;
  for (int row = 0; row < 2; ++row) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int k = 0; k < 2; ++k) {
        std::uint8_t b = 0;
        for (int m = 0; m < 8; ++m) {
          const int value = row == 0 ? 8 * k + m : 15 - (8 * k + m);
          // Plane p holds bit p of each pixel, the leftmost pixel in bit 7. In row 0 the values 0
          // to 7 give 55h in plane 0 and 00h in plane 3, and 8 to 15 give FFh in plane 3.
          if (value >> plane & 1) b |= static_cast<std::uint8_t>(0x80 >> m);
        }
        // Plane bytes such as FFh are at or above C0h and would be read as run codes if they stood
        // alone.
        data.push_back(0xC1);  // every plane byte as a run of one
        data.push_back(b);
      }
    }
  }
  return data;
}

struct SixteenCase {
  std::uint8_t applyPalette;
  std::uint8_t grayPictures;
};

TEST_F(LoaderTest, SixteenColoursMergeFourPlanesAndSetEntries0To15) {
  PcxFields fields;
  fields.bitsPerPixel = 1;
  fields.planes = 4;
  fields.xmax = 15;
  fields.ymax = 1;
  fields.bytesPerLine = 2;
  fields.colormap = TestColormap();
  WriteFile("SIXTEEN.PCX", PcxFile(fields, PlanarTwoRows()));

  // The same colours are expected with applyPalette 1 and 0, so for this kind of picture the
  // setting does not hold them back. The third case adds the gray conversion.
  for (const SixteenCase c : {SixteenCase{1, 0}, SixteenCase{0, 0}, SixteenCase{1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "applyPalette " << int{c.applyPalette} << ", grayPictures "
                                      << int{c.grayPictures});
    display::SelectMode(4);  // the VGA default palette again
    const Bytes before = DacBytes();
    pictures::applyPalette = c.applyPalette;
    pictures::grayPictures = c.grayPictures;
    LoadWholeScreen("SIXTEEN.PCX");
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(Pixel(x, 0), x) << Where(x, 0);
      EXPECT_EQ(Pixel(x, 1), 15 - x) << Where(x, 1);
    }
    // The file supplies only 48 bytes, entries 0 to 15; the other entries are expected to come
    // from the DAC as it was before the load.
    Bytes expected = before;
    for (int i = 0; i < 48; ++i) expected[i] = fields.colormap[i] >> 2;
    if (c.grayPictures == 1) {
      // The gray conversion covers all 256 entries, including those that the picture did not
      // supply.
      for (int e = 0; e < 256; ++e) {
        const int gray = (expected[e * 3] + expected[e * 3 + 1] + expected[e * 3 + 2]) / 3;
        for (int k = 0; k < 3; ++k) expected[e * 3 + k] = static_cast<std::uint8_t>(gray);
      }
    }
    EXPECT_EQ(DacBytes(), expected) << "entries 0..15 from the Colormap, 16..255 as they were";
    // The palette argument receives the complete set as well, not just the sixteen entries from
    // the file.
    EXPECT_EQ(Bytes(PicturePalette.begin(), PicturePalette.end()), expected);
  }
}

TEST_F(LoaderTest, MonochromeDraws15And0AndLeavesTheColoursAlone) {
  PcxFields fields;
  fields.bitsPerPixel = 1;
  fields.planes = 1;
  fields.xmax = 15;
  fields.ymax = 1;
  fields.bytesPerLine = 2;
  // Row 0 is A5h, 0Fh and row 1 is FFh, 00h. FFh needs its C1h in front; for A5h the run of one is
  // only a second way to write a literal.
  const Bytes data = {0xC1, 0xA5, 0x0F, 0xC1, 0xFF, 0x00};
  WriteFile("MONO.PCX", PcxFile(fields, data));
  const Bytes dacBefore = DacBytes();
  // The filler must survive at both ends, as this kind of picture brings no colours to store.
  PicturePalette.fill(0x2A);
  LoadWholeScreen("MONO.PCX");
  const int row0[16] = {15, 0, 15, 0, 0, 15, 0, 15, 0, 0, 0, 0, 15, 15, 15, 15};
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(Pixel(x, 0), row0[x]) << Where(x, 0);
    EXPECT_EQ(Pixel(x, 1), x < 8 ? 15 : 0) << Where(x, 1);
  }
  EXPECT_EQ(DacBytes(), dacBefore);
  EXPECT_EQ(PicturePalette[0], 0x2A);
  EXPECT_EQ(PicturePalette[767], 0x2A);
}

struct KindCase {
  std::uint8_t bitsPerPixel;
  std::uint8_t planes;
};

TEST_F(LoaderTest, OtherKindsAreDecodedToTheirLastRowAndNotDrawn) {
  // The pairs with two and three planes are expected to take one byte a row as well: NPlanes does
  // not lengthen the line for them, or the 100 literals would not last for 100 rows.
  for (const KindCase c : {KindCase{1, 2}, KindCase{1, 3}, KindCase{2, 1}, KindCase{4, 1}}) {
    SCOPED_TRACE(::testing::Message()
                 << "BitsPerPixel " << int{c.bitsPerPixel} << ", NPlanes " << int{c.planes});
    PcxFields fields;
    fields.bitsPerPixel = c.bitsPerPixel;
    fields.planes = c.planes;
    fields.xmax = 7;
    fields.bytesPerLine = 1;
    fields.ymax = 99;  // rows 0..99: the data holds exactly them
    WriteFile("ALL.PCX", PcxFile(fields, RowsEndingAtWindowEdge(100)));
    // Row 100 needs the code at window index 1020, past the end of the file. The failure shows
    // that rows are decoded to the last one even though none is drawn.
    fields.ymax = 100;  // one row more than the data holds
    WriteFile("SHORT.PCX", PcxFile(fields, RowsEndingAtWindowEdge(100)));

    FillScreen(kMarker);
    const Bytes dacBefore = DacBytes();
    PicturePalette.fill(0x2A);
    // A kind that is not drawn is no failure: pictureFailed stays 0 and the screen, the DAC and
    // the palette argument are left alone.
    LoadWholeScreen("ALL.PCX");
    EXPECT_EQ(pictures::pictureFailed, 0);
    EXPECT_EQ(ChangedOutside(kMarker, 0, 0, 0, 0), 0) << "pixels drawn for a kind not drawn";
    EXPECT_EQ(DacBytes(), dacBefore);
    EXPECT_EQ(PicturePalette[5], 0x2A);
    EXPECT_EXIT(LoadWholeScreen("SHORT.PCX"), ::testing::ExitedWithCode(100), "Runtime error 100");
  }
}

TEST_F(LoaderTest, EightBitsIgnoreNPlanesAndTakeEachPlaneLineAsARow) {
  PcxFields fields;
  fields.planes = 3;
  fields.xmax = 3;
  fields.ymax = 2;
  fields.bytesPerLine = 4;
  Bytes data;
  // Nine lines for three rows of three planes. The values reach at most 83, so they are literals
  // and the lines need no encoding.
  for (int line = 0; line < 9; ++line) {
    for (int x = 0; x < 4; ++x) data.push_back(static_cast<std::uint8_t>(line * 10 + x));
  }
  WriteFile("RGB.PCX", PcxFile(fields, data, TestPalette()));
  FillScreen(kMarker);
  LoadWholeScreen("RGB.PCX");
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, y), y * 10 + x) << Where(x, y);
  }
  EXPECT_EQ(ChangedOutside(kMarker, 0, 0, 4, 3), 0) << "rows past Ymax were drawn";
}

TEST_F(LoaderTest, PaletteSettingsOfA256ColourPicture) {
  WriteFile("PIC.PCX", Picture256(16, 4, Content));
  const Bytes palette = TestPalette();

  pictures::applyPalette = 0;
  const Bytes dacBefore = DacBytes();
  LoadWholeScreen("PIC.PCX");
  EXPECT_EQ(DacBytes(), dacBefore) << "applyPalette 0 leaves the DAC alone";
  // The palette argument is filled from the file even when the DAC is left alone.
  for (int i = 0; i < 768; ++i) ASSERT_EQ(PicturePalette[i], palette[i] >> 2) << "byte " << i;
  EXPECT_EQ(Pixel(5, 2), Content(5, 2));

  pictures::applyPalette = 1;
  pictures::grayPictures = 1;
  LoadWholeScreen("PIC.PCX");
  for (int e = 0; e < 256; ++e) {
    // Components are cut to 6 bits before they are averaged, and the order matters: entry 13 is
    // (13, 242, 225), cut to (3, 60, 56), which gives 119 / 3 = 39, while averaging first would
    // give 160 >> 2 = 40.
    const int gray =
        ((palette[e * 3] >> 2) + (palette[e * 3 + 1] >> 2) + (palette[e * 3 + 2] >> 2)) / 3;
    const std::array<std::uint8_t, 3> want = {static_cast<std::uint8_t>(gray),
                                              static_cast<std::uint8_t>(gray),
                                              static_cast<std::uint8_t>(gray)};
    ASSERT_EQ(Dac(e), want) << "DAC entry " << e;
    ASSERT_EQ(PicturePalette[e * 3 + 1], gray) << "palette entry " << e;
  }
}

// Loader tests with remapping switched on against a current palette that the test knows. current_
// keeps a copy of that palette, to compare with the DAC or to write it back.
class RemapTest : public LoaderTest {
 protected:
  // The DAC holds black everywhere but entry 7 (42, 0, 0) and entry 9 (10, 50, 10); the
  // picture's colours 0 (1, 1, 1), 1 (40, 2, 3) and 2 (63, 63, 0) then map to 0, 7 and, when
  // an entry is free, a new one; its other colours are black.
  void SetUp() override {
    // The base version comes first: it starts the machine, selects the mode and resets the
    // settings, which would undo the DAC contents and remapPictures set below.
    LoaderTest::SetUp();
    display::Palette current{};
    current[7 * 3] = 42;
    current[9 * 3] = 10;
    current[9 * 3 + 1] = 50;
    current[9 * 3 + 2] = 10;
    display::WritePalette(current);
    current_ = current;
    PcxFields fields;
    fields.xmax = 3;
    fields.ymax = 0;
    fields.bytesPerLine = 4;
    Bytes filePalette(768, 0);
    // Colour 0 differs from black by 1, and colour 1 differs from entry 7 by 2, 2 and 3, so both
    // are within 4. Colour 2 is at least 50 off in some component from each of black, entry 7 and
    // entry 9.
    const std::uint8_t colours[3][3] = {{1, 1, 1}, {40, 2, 3}, {63, 63, 0}};
    for (int e = 0; e < 3; ++e) {
      // Shifted left by 2, so that the loader's shift right by 2 gives back exactly these values:
      // 63 is stored as 252.
      for (int k = 0; k < 3; ++k)
        filePalette[e * 3 + k] = static_cast<std::uint8_t>(colours[e][k] << 2);
    }
    // Four literals, one pixel for each of the colours 0 to 3, so pixel x shows where colour x
    // went.
    const Bytes data = {0x00, 0x01, 0x02, 0x03};
    WriteFile("REMAP.PCX", PcxFile(fields, data, filePalette));
    pictures::remapPictures = 1;
  }
  display::Palette current_{};
};

TEST_F(RemapTest, PixelsTakeTheNearestCurrentEntryAndTheDacGetsTheAddedColours) {
  // Leaves entries 250 to 254 free; at 255 no entry could be added and pixel 2 would fall back to
  // its nearest match.
  pictures::nextFreeColour = 250;
  LoadWholeScreen("REMAP.PCX");
  EXPECT_EQ(Pixel(0, 0), 0);
  EXPECT_EQ(Pixel(1, 0), 7);
  EXPECT_EQ(Pixel(2, 0), 250) << "(63, 63, 0) has no near match and takes entry 250";
  EXPECT_EQ(Pixel(3, 0), 0);
  EXPECT_EQ(pictures::nextFreeColour, 251);
  Bytes expected(current_.begin(), current_.end());
  // Entry 250 begins at byte 750. The rest of the DAC must be the current palette and not the one
  // in the file.
  expected[750] = 63;
  expected[751] = 63;
  expected[752] = 0;
  EXPECT_EQ(DacBytes(), expected) << "the DAC holds the current colours and the added one";
  EXPECT_EQ(PicturePalette[2 * 3], 63) << "the palette argument stays as read from the file";
  EXPECT_EQ(PicturePalette[1 * 3], 40);
}

TEST_F(RemapTest, WithApplyPalette0OnlySetNewColoursReachesTheDac) {
  for (const std::uint8_t setNew : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << "setNewColours " << int{setNew});
    display::WritePalette(current_);
    // Set again for each pass, because the load takes entry 250 and moves the number on to 251.
    pictures::nextFreeColour = 250;
    pictures::applyPalette = 0;
    pictures::setNewColours = setNew;
    LoadWholeScreen("REMAP.PCX");
    // The pixel uses the added entry in both passes, whether or not the DAC was given its colour.
    EXPECT_EQ(Pixel(2, 0), 250);
    const std::array<std::uint8_t, 3> entry250 = Dac(250);
    if (setNew == 1) {
      EXPECT_EQ(entry250, (std::array<std::uint8_t, 3>{63, 63, 0}));
    } else {
      EXPECT_EQ(DacBytes(), Bytes(current_.begin(), current_.end())) << "the DAC is untouched";
    }
  }
}

TEST_F(RemapTest, NotAppliedToSixteenColourPictures) {
  PcxFields fields;
  fields.bitsPerPixel = 1;
  fields.planes = 4;
  fields.xmax = 15;
  fields.ymax = 1;
  fields.bytesPerLine = 2;
  fields.colormap = TestColormap();
  WriteFile("SIXTEEN.PCX", PcxFile(fields, PlanarTwoRows()));
  // SetUp has left remapPictures at 1. The value 200 shows whether the table was rewritten, and
  // pixels sent through it would all come out as 200.
  pictures::remapTable.fill(200);
  LoadWholeScreen("SIXTEEN.PCX");
  for (int x = 0; x < 16; ++x) EXPECT_EQ(Pixel(x, 0), x) << Where(x, 0);
  EXPECT_EQ(pictures::remapTable[3], 200) << "no remap ran for a 16-colour picture";
}

struct ShortCase {
  const char* what;
  Bytes file;
};

TEST_F(LoaderTest, FilesThatEndEarlyEndTheProgramWithRuntimeError100) {
  PcxFields wide;
  wide.xmax = 599;
  wide.ymax = 9;
  wide.bytesPerLine = 600;
  Bytes oneRow;
  // One row of 600 literals where ten rows are promised. Ten rows take 6000 bytes, and even with
  // the marker and the palette only 1369 follow the header.
  for (int i = 0; i < 600; ++i) oneRow.push_back(static_cast<std::uint8_t>(i % 150));
  PcxFields mono;
  mono.bitsPerPixel = 1;
  mono.xmax = 639;
  mono.ymax = 479;
  mono.bytesPerLine = 80;
  // Exactly 128 bytes, with no data after them; the cases below also cut it short at 69 and at 100
  // bytes.
  const Bytes fullHeader = PcxFile(mono, {});
  // The 500 bytes of 08h put 8 at offset 3, so the file counts as 8 bits a pixel and needs a
  // palette. The 100-byte file has the 70 header bytes, but ends before offset 128, where the data
  // would start.
  const ShortCase cases[] = {
      {"shorter than the 70 header bytes", Bytes(fullHeader.begin(), fullHeader.begin() + 69)},
      {"too short for the 768-byte palette", Bytes(500, 0x08)},
      {"data ends before the last row", PcxFile(wide, oneRow, Bytes(768, 0))},
      {"only the header of a monochrome picture", fullHeader},
      {"the data would begin past the end", Bytes(fullHeader.begin(), fullHeader.begin() + 100)},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("SHORT.PCX", c.file);
    EXPECT_EXIT(LoadWholeScreen("SHORT.PCX"), ::testing::ExitedWithCode(100), "Runtime error 100");
  }
}

// Header values beyond the working storage: the loader clips to its buffers.
TEST_F(LoaderTest, BytesPerLine0MakesEveryCodeARowAndDrawsNothing) {
  for (const std::uint8_t bits : {8, 1}) {
    SCOPED_TRACE(::testing::Message() << "BitsPerPixel " << int{bits});
    PcxFields fields;
    fields.bitsPerPixel = bits;
    fields.planes = bits == 1 ? 4 : 1;
    fields.xmax = 639;
    fields.ymax = 479;
    fields.bytesPerLine = 0;
    Bytes data;
    // One literal for each of the 480 rows. A line of length 0 is already full after its first
    // code, so each row uses up one code and has no pixels to show.
    for (int i = 0; i < 480; ++i) data.push_back(0x42);
    WriteFile("ZERO.PCX", PcxFile(fields, data, TestPalette()));
    FillScreen(kMarker);
    LoadWholeScreen("ZERO.PCX");
    EXPECT_EQ(ChangedOutside(kMarker, 0, 0, 0, 0), 0);
  }
}

TEST_F(LoaderTest, LinesLongerThanTheLineBufferKeepTheirFirst1024Bytes) {
  // 2000-byte lines whose runs of 63 cross the buffer's end.
  PcxFields fields;
  fields.xmax = 1999;
  fields.ymax = 1;
  fields.bytesPerLine = 2000;
  Bytes data;
  std::vector<std::uint8_t> line(2000);
  for (int row = 0; row < 2; ++row) {
    // The value changes every 63 columns, so the encoder writes full runs. One of them covers
    // columns 1008 to 1070 and has to be cut at column 1024. In row 1 the values reach 31 + 50 =
    // 81.
    for (int c = 0; c < 2000; ++c) line[c] = static_cast<std::uint8_t>(c / 63 + row * 50);
    EncodeLine(line, data);
  }
  WriteFile("LONG.PCX", PcxFile(fields, data, TestPalette()));
  FillScreen(kMarker);
  // Starting at column 600 brings the buffer's end onto the screen: columns 600 to 1023 fill 424
  // screen columns, and nothing may follow them.
  Load("LONG.PCX", 0, 0, 600, 0, 1999, 1);
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 424; ++x) {
      // Row 1 being right also shows that the 976 bytes dropped from row 0 were still consumed
      // from the data.
      ASSERT_EQ(Pixel(x, row), (600 + x) / 63 + row * 50) << Where(x, row);
    }
  }
  EXPECT_EQ(ChangedOutside(kMarker, 0, 0, 424, 2), 0)
      << "columns beyond the 1024 bytes of the line buffer were drawn";
}

TEST_F(LoaderTest, ColumnsBeyondTheDecodedLineAreNotDrawn) {
  PcxFields fields;
  fields.xmax = 639;  // but only 100 bytes a line
  fields.ymax = 2;
  fields.bytesPerLine = 100;
  Bytes data;
  std::vector<std::uint8_t> line(100);
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 100; ++c) line[c] = static_cast<std::uint8_t>(Content(c, row));
    EncodeLine(line, data);
  }
  WriteFile("NARROW.PCX", PcxFile(fields, data, TestPalette()));
  FillScreen(kMarker);
  LoadWholeScreen("NARROW.PCX");
  // This is the last pixel the data holds: column 99 of row 2. The header promises columns up to
  // 639, but the decoded line ends here.
  EXPECT_EQ(Pixel(99, 2), Content(99, 2));
  EXPECT_EQ(ChangedOutside(kMarker, 0, 0, 100, 3), 0) << "columns past the decoded line drawn";
}

TEST_F(LoaderTest, PlanesBeyondTheLineBufferCountAsZero) {
  // 300 bytes a plane: plane 3 of bytes 124..127 would lie at 1024..1027.
  PcxFields fields;
  fields.bitsPerPixel = 1;
  fields.planes = 4;
  fields.xmax = 2399;
  fields.ymax = 0;
  fields.bytesPerLine = 300;
  Bytes data;
  // 4 planes of 300 bytes are 1200 bytes, each written as a run of one because FFh alone would be
  // a run code.
  for (int i = 0; i < 1200; ++i) {
    data.push_back(0xC1);
    data.push_back(0xFF);  // every bit of every plane set
  }
  WriteFile("PLANES.PCX", PcxFile(fields, data));
  FillScreen(kMarker);
  // Plane 3 starts at byte 900, so its byte 124 is the first past the buffer. That byte begins at
  // pixel 124 * 8 = 992, where the value drops from 15 to 7, the sum of planes 0 to 2.
  Load("PLANES.PCX", 0, 0, 640, 0, 2399, 0);
  // Merged pixels 640..1023 are shown at columns 0..383: 15 up to pixel 991, 7 from 992.
  for (int x = 0; x < 384; ++x) ASSERT_EQ(Pixel(x, 0), 640 + x < 992 ? 15 : 7) << Where(x, 0);
  EXPECT_EQ(ChangedOutside(kMarker, 0, 0, 384, 1), 0) << "pixels past the pixel buffer drawn";
}

TEST_F(LoaderTest, ExpandedLinesKeepTheirFirst1024Pixels) {
  struct Case {
    std::uint8_t planes;
    std::uint16_t bytesPerLine;
  };
  // A line of 200 bytes fits the line buffer but expands to 1600 pixels, so there the pixel buffer
  // does the cutting. With 65535 bytes the line is too long for both.
  for (const Case c : {Case{1, 200}, Case{1, 65535}, Case{4, 65535}}) {
    SCOPED_TRACE(::testing::Message()
                 << "NPlanes " << int{c.planes} << ", BytesPerLine " << c.bytesPerLine);
    PcxFields fields;
    fields.bitsPerPixel = 1;
    fields.planes = c.planes;
    fields.xmax = 65535;
    fields.ymax = 0;
    fields.bytesPerLine = c.bytesPerLine;
    const std::int64_t length = static_cast<std::int64_t>(c.bytesPerLine) * c.planes;
    Bytes data;
    // Each pair is a full run of 63 bytes. The last run may reach past the end of the line, where
    // its excess is dropped.
    for (std::int64_t n = 0; n < length; n += 63) {
      data.push_back(0xFF);
      data.push_back(0xF0);  // four pixels set, four clear
    }
    WriteFile("WIDE.PCX", PcxFile(fields, data));
    FillScreen(kMarker);
    // The last column must fit 16 signed bits, so 30000 stands in place of the header's 65535;
    // both lie far beyond the 1024 pixels that are kept.
    Load("WIDE.PCX", 0, 0, 640, 0, 30000, 0);
    // Plane 1 would begin at byte 65535, far past the 1024 bytes, so planes 1 to 3 count as zero
    // and a set pixel is 1 instead of 15.
    const int set = c.planes == 1 ? 15 : 1;  // only plane 0 lies within the line buffer
    for (int x = 0; x < 384; ++x) ASSERT_EQ(Pixel(x, 0), x % 8 < 4 ? set : 0) << Where(x, 0);
    EXPECT_EQ(ChangedOutside(kMarker, 0, 0, 384, 1), 0);
  }
}

TEST(PlaneExpansionTest, MergePlanesAndExpandMonoCutToTheirBuffers) {
  // At two bytes a plane the planes are 80h 01h, 80h 00h, 80h 00h and 80h FFh. Pixel 0 has its bit
  // set in each of them, and pixel 8 only in plane 3.
  std::array<std::uint8_t, 8> line = {0x80, 0x01, 0x80, 0x00, 0x80, 0x00, 0x80, 0xFF};
  std::array<std::uint8_t, 16> pixels{};
  EXPECT_EQ(pictures::MergePlanes(line, 2, pixels), 16u);
  EXPECT_EQ(pixels[0], 15) << "bit 7 of all four planes";
  EXPECT_EQ(pixels[15], 1 + 8) << "bit 0 of planes 0 and 3";
  EXPECT_EQ(pixels[8], 8);
  // Three bytes a plane over an 8-byte line: plane 2 from byte 6, plane 3 from byte 9 (none).
  pixels.fill(0x77);
  // Three bytes a plane would make 24 pixels; the returned count is the number written, not the
  // number asked for.
  EXPECT_EQ(pictures::MergePlanes(line, 3, pixels), 16u) << "cut to the 16-pixel buffer";
  EXPECT_EQ(pixels[0], 1 + 4) << "planes 0 (80h) and 2 (80h); plane 1 is 00h, plane 3 lies past";
  std::array<std::uint8_t, 12> small{};
  // Each byte expands to eight pixels and a second one would need 16 places where there are 12, so
  // one byte is expanded and the last four places are left alone.
  EXPECT_EQ(pictures::ExpandMono(line, 8, small), 8u) << "only whole bytes fit";
  EXPECT_EQ(small[0], 15);
  EXPECT_EQ(small[1], 0);
  EXPECT_EQ(small[8], 0) << "beyond the pixels written";
}

}  // namespace
