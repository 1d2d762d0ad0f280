// Inspecting a PCX file as a scene opening would take it: the header fields, the palette, the
// rows its image data holds, and what keeps it from being shown.
#include <gtest/gtest.h>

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

}  // namespace
