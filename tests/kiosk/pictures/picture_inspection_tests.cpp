// Inspecting a PCX file as a scene opening would take it: the header fields, the palette, the
// rows its image data holds, and what keeps it from being shown.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kiosk/pictures/picture_loader.hpp"
#include "picture_fixture.hpp"

namespace {

using pictures::InspectPicture;
using Problem = pictures::PictureInspection::Problem;
using pictures_test::Bytes;
using pictures_test::PcxFields;

// rows lines of width pixels of one value each, encoded as the loader reads them.
Bytes Rows(int rows, int width) {
  Bytes data;
  const std::vector<std::uint8_t> line(static_cast<std::size_t>(width), 7);
  for (int r = 0; r < rows; ++r) pictures_test::EncodeLine(line, data);
  return data;
}

struct InspectionCase {
  std::string what;
  Bytes file;
  Problem problem;
  std::int32_t rowsWanted;
  std::int32_t rowsDecoded;
};

TEST(PictureInspectionTest, EachFileIsJudgedAsTheLoaderWouldTakeIt) {
  const Bytes palette = pictures_test::TestPalette();
  PcxFields colours256{8, 9, 3, 1, 10, {}};  // 10 x 4
  PcxFields colours16{1, 15, 2, 4, 2, {}};   // 16 x 3, four planes of 2 bytes
  PcxFields mono{1, 15, 2, 1, 2, {}};        // 16 x 3
  PcxFields tall{8, 9, 999, 1, 10, {}};      // 10 x 1000: only 481 rows are wanted
  PcxFields odd{4, 9, 3, 1, 10, {}};         // 4 bits a pixel
  PcxFields planar24{8, 9, 3, 3, 10, {}};    // 8 bits in three planes, as 24-bit colour is
  Bytes notPcx = pictures_test::PcxFile(colours256, Rows(4, 10), palette);
  notPcx[0] = 0x0B;
  Bytes runCut = pictures_test::PcxFile(colours16, Rows(2, 8));
  runCut.push_back(0xC5);  // a run code whose value byte is missing ends no row
  const std::vector<InspectionCase> cases = {
      {"whole 256-colour", pictures_test::PcxFile(colours256, Rows(4, 10), palette), Problem::None,
       4, 4},
      {"256 colours, two rows", pictures_test::PcxFile(colours256, Rows(2, 10), palette),
       Problem::ImageDataEnds, 4, 2},
      {"whole 16-colour", pictures_test::PcxFile(colours16, Rows(3, 8)), Problem::None, 3, 3},
      {"16 colours, one row", pictures_test::PcxFile(colours16, Rows(1, 8)), Problem::ImageDataEnds,
       3, 1},
      {"16 colours, a cut run", runCut, Problem::ImageDataEnds, 3, 2},
      {"whole monochrome", pictures_test::PcxFile(mono, Rows(3, 2)), Problem::None, 3, 3},
      {"taller than the screen", pictures_test::PcxFile(tall, Rows(481, 10), palette),
       Problem::None, 481, 481},
      {"header only", Bytes(127, 0x0A), Problem::TooShortForHeader, 0, 0},
      {"not a PCX", notPcx, Problem::NotPcx, 0, 0},
      {"no room for the palette", pictures_test::PcxFile(colours256, Rows(4, 10)),
       Problem::TooShortForPalette, 0, 0},
      {"4 bits a pixel", pictures_test::PcxFile(odd, Rows(4, 10)), Problem::KindNotDrawn, 0, 0},
      {"24-bit colour", pictures_test::PcxFile(planar24, Rows(12, 10)), Problem::SeveralPlanes, 0,
       0},
  };
  for (const InspectionCase& c : cases) {
    const pictures::PictureInspection seen = InspectPicture(c.file, 480);
    EXPECT_EQ(seen.problem, c.problem) << c.what;
    EXPECT_EQ(seen.rowsWanted, c.rowsWanted) << c.what;
    EXPECT_EQ(seen.rowsDecoded, c.rowsDecoded) << c.what;
  }
}

TEST(PictureInspectionTest, HeaderFieldsAndPaletteAreThoseOfTheFile) {
  const Bytes palette = pictures_test::TestPalette();
  const PcxFields fields{8, 639, 479, 1, 640, {}};
  const Bytes file = pictures_test::PcxFile(fields, Rows(480, 640), palette);
  const pictures::PictureInspection seen = InspectPicture(file, 480);
  ASSERT_EQ(seen.problem, Problem::None);
  EXPECT_EQ(seen.bitsPerPixel, 8);
  EXPECT_EQ(seen.planes, 1);
  EXPECT_EQ(seen.xMax, 639);
  EXPECT_EQ(seen.yMax, 479);
  EXPECT_EQ(seen.bytesPerLine, 640);
  EXPECT_EQ(Bytes(seen.palette.begin(), seen.palette.end()), palette);
}

// The rows whole in data, walked code by code as the format gives them: a literal is one
// byte, a run (C0h and above) its low six bits of the byte after it; a code that does not fit
// in data ends the walk.
std::int32_t RowsIn(std::span<const std::uint8_t> data, std::int32_t lineLength,
                    std::int32_t rowsWanted) {
  std::size_t at = 0;
  std::int32_t rows = 0;
  for (; rows < rowsWanted; ++rows) {
    std::int32_t filled = 0;
    do {
      if (at >= data.size()) return rows;
      if (data[at] >= 0xC0) {
        if (at + 1 >= data.size()) return rows;
        filled += data[at] & 0x3F;
        at += 2;
      } else {
        filled += 1;
        at += 1;
      }
    } while (filled < lineLength);
  }
  return rows;
}

// The inspection decodes with the loader's own decoder, which reads the data in windows of
// 1024 bytes moved on by 1021 and takes codes two or a stretch at a time: image data cut at
// every place around the windows' seams, and at random, gives the rows that a plain walk of
// the codes finds.
TEST(PictureInspectionTest, RowsDecodedAreThoseThatAPlainWalkOfTheCodesFinds) {
  std::mt19937 random(28);
  const Bytes palette = pictures_test::TestPalette();
  struct Shape {
    PcxFields fields;
    std::int32_t lineLength;
    bool withPalette;
  };
  const std::vector<Shape> shapes = {
      {PcxFields{8, 99, 59, 1, 100, {}}, 100, true},    // 256 colours
      {PcxFields{1, 127, 59, 4, 16, {}}, 64, false},    // 16 colours, four planes of 16 bytes
      {PcxFields{8, 639, 479, 1, 640, {}}, 640, true},  // a whole screen
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE("line of " + std::to_string(shape.lineLength) + " bytes");
    // Rows of short literal stretches, short and long runs, and run codes for single bytes.
    Bytes data;
    const std::int32_t rows = shape.fields.ymax + 1;
    for (std::int32_t r = 0; r < rows; ++r) {
      std::vector<std::uint8_t> line(static_cast<std::size_t>(shape.lineLength));
      for (std::size_t x = 0; x < line.size(); ++x) {
        const int kind = static_cast<int>(random() % 4);
        line[x] = kind == 0            ? static_cast<std::uint8_t>(0xC0 + random() % 64)
                  : kind == 1 && x > 0 ? line[x - 1]
                                       : static_cast<std::uint8_t>(random() % 0xC0);
      }
      pictures_test::EncodeLine(line, data);
    }
    // Around the seams of the first windows and of the last, and at random.
    std::vector<std::size_t> cuts;
    std::vector<std::size_t> seams;
    for (std::size_t seam = 0; seam < data.size() + 1021 && seams.size() < 6; seam += 1021) {
      seams.push_back(seam);
    }
    seams.push_back(data.size() / 1021 * 1021);
    for (const std::size_t seam : seams) {
      for (const int d : {-9, -8, -7, -3, -2, -1, 0, 1, 2, 3, 8}) {
        if (static_cast<std::int64_t>(seam) + d >= 0) cuts.push_back(seam + d);
      }
    }
    for (int k = 0; k < 40; ++k) cuts.push_back(random() % (data.size() + 1));
    cuts.push_back(data.size());
    for (const std::size_t cut : cuts) {
      if (cut > data.size()) continue;
      const std::span<const std::uint8_t> kept(data.data(), cut);
      const Bytes file =
          pictures_test::PcxFile(shape.fields, kept, shape.withPalette ? palette : Bytes{});
      // The palette's marker byte counts as image data, as the loader reads it.
      const std::span<const std::uint8_t> imageData(
          file.data() + 128, file.size() - 128 - (shape.withPalette ? 768 : 0));
      const pictures::PictureInspection seen = InspectPicture(file, 480);
      const std::int32_t wanted = std::min<std::int32_t>(shape.fields.ymax, 480) + 1;
      const std::int32_t expected = RowsIn(imageData, shape.lineLength, wanted);
      ASSERT_EQ(seen.rowsDecoded, expected) << "cut at " << cut << " of " << data.size();
      ASSERT_EQ(seen.problem, expected < wanted ? Problem::ImageDataEnds : Problem::None)
          << "cut at " << cut;
    }
  }
}

}  // namespace
