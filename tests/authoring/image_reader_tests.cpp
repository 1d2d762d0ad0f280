// Reading images: EXIF orientations against Pillow's exif_transpose, malformed EXIF blocks,
// and the refusal of JPEG files cut short.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "authoring/exif_orientation.hpp"
#include "authoring/image_reader.hpp"
#include "authoring/jpeg_end.hpp"
#include "kiosk/pictures/oracle_files.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// AUTHORING_INPUTS_DIR is a macro the build must define as a string. Nothing here checks that the
// file exists, so a wrong name shows up only where a test reads the path.
std::string Input(const std::string& name) {
  return std::string(AUTHORING_INPUTS_DIR) + "/" + name;
}

TEST(ImageReaderTest, EveryExifOrientationShowsAsPillowShowsIt) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("orientation " + std::to_string(n));
    const std::string jpeg = Input("orient-" + std::to_string(n) + ".jpg");
    // The tag is read on its own before the picture is, so a failure tells a misread orientation
    // from a wrong turn of the pixels.
    EXPECT_EQ(authoring::ExifOrientation(pictures_test::ReadBytes(jpeg)), n);
    std::string error;
    const auto image = authoring::ReadImage(jpeg, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->channels, 3) << "a JPEG has no transparency";
    const pictures_test::RgbImage pillow =
        pictures_test::ReadPpm(Input("orient-" + std::to_string(n) + ".ppm"));
    // The loop below runs over Pillow's length but indexes both pictures, so the sizes and the
    // three channels must agree first. The sizes also catch a quarter turn that left width and
    // height unswapped.
    ASSERT_EQ(image->width, pillow.width);
    ASSERT_EQ(image->height, pillow.height);
    // The largest difference of any component in the whole picture, so a wrong turn gives one
    // failure instead of one for each pixel: 200 against 197 makes it 3, which is past the limit.
    int worst = 0;
    for (std::size_t p = 0; p < pillow.rgb.size() / 3; ++p) {
      for (int k = 0; k < 3; ++k) {
        worst = std::max(worst, std::abs(image->pixels[p * 3 + k] - pillow.rgb[p * 3 + k]));
      }
    }
    // Both decode with the system's libjpeg; a difference beyond rounding is a wrong turn.
    EXPECT_LE(worst, 2);
  }
}

// A JPEG start, an APP1 segment holding "Exif\0\0" and the TIFF block given, an end marker.
Bytes JpegWithExif(const Bytes& tiff, int claimedLength = -1) {
  Bytes file = {0xFF, 0xD8, 0xFF, 0xE1};
  // The length field counts its own 2 bytes and the 6 of "Exif\0\0" but not the marker: the 26
  // bytes Tiff() builds give 34, written high byte first as 0x00 0x22. A claimed length replaces
  // this figure only; the bytes that follow stay the same.
  const int length = claimedLength >= 0 ? claimedLength : static_cast<int>(tiff.size() + 8);
  file.push_back(static_cast<std::uint8_t>(length >> 8));
  file.push_back(static_cast<std::uint8_t>(length & 0xFF));
  for (char c : {'E', 'x', 'i', 'f', '\0', '\0'}) file.push_back(static_cast<std::uint8_t>(c));
  file.insert(file.end(), tiff.begin(), tiff.end());
  file.insert(file.end(), {0xFF, 0xD9});
  return file;
}

// A TIFF block with one directory of one entry: tag, type, count, value (little- or
// big-endian as asked).
Bytes Tiff(bool big, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
           std::uint16_t value, std::uint32_t directory = 8) {
  Bytes t;
  auto u16 = [&](std::uint16_t v) {
    if (big)
      t.insert(t.end(), {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    else
      t.insert(t.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
  };
  // Both the order of the halves and the order within each half follow the flag: 8 becomes 00 00
  // 00 08 big-endian and 08 00 00 00 little-endian.
  auto u32 = [&](std::uint32_t v) {
    if (big) {
      u16(static_cast<std::uint16_t>(v >> 16));
      u16(static_cast<std::uint16_t>(v));
    } else {
      u16(static_cast<std::uint16_t>(v));
      u16(static_cast<std::uint16_t>(v >> 16));
    }
  };
  t.push_back(big ? 'M' : 'I');
  t.push_back(big ? 'M' : 'I');
  u16(42);
  // The header is 2 + 2 + 4 = 8 bytes, so the default offset of 8 points at the directory that
  // comes next. Another offset moves only the pointer; the entry is still written at byte 8.
  u32(directory);
  u16(1);
  u16(tag);
  u16(type);
  u32(count);
  // A 16-bit value fills the first half of the entry's four-byte value field and the zero after it
  // pads the rest. The last 32-bit zero says that no other directory follows.
  u16(value);
  u16(0);
  u32(0);
  return t;
}

// The orientation is the expected answer: 1, upright, wherever the block has to be ignored.
struct ExifCase {
  const char* name;
  Bytes file;
  int orientation;
};

TEST(ImageReaderTest, MalformedExifBlocksReadAsUpright) {
  // The first two blocks are well formed and prove that the builders make something readable.
  // Where a later fault is not in the value itself, the entry holds 6, so a reader that overlooked
  // the fault would answer 6 and not 1.
  const ExifCase cases[] = {
      {"little-endian 3", JpegWithExif(Tiff(false, 0x0112, 3, 1, 3)), 3},
      {"big-endian 8", JpegWithExif(Tiff(true, 0x0112, 3, 1, 8)), 8},
      {"another tag", JpegWithExif(Tiff(false, 0x0110, 3, 1, 6)), 1},
      {"value 9", JpegWithExif(Tiff(false, 0x0112, 3, 1, 9)), 1},
      {"value 0", JpegWithExif(Tiff(true, 0x0112, 3, 1, 0)), 1},
      {"a LONG, not a SHORT", JpegWithExif(Tiff(false, 0x0112, 4, 1, 6)), 1},
      {"two values", JpegWithExif(Tiff(false, 0x0112, 3, 2, 6)), 1},
      {"directory past the end", JpegWithExif(Tiff(false, 0x0112, 3, 1, 6, 0xFFFFFFF0u)), 1},
      {"segment longer than the file", JpegWithExif(Tiff(false, 0x0112, 3, 1, 6), 0xFFFF), 1},
      {"segment length 1", JpegWithExif(Tiff(false, 0x0112, 3, 1, 6), 1), 1},
      {"not TIFF", JpegWithExif(Bytes{'X', 'X', 42, 0, 8, 0, 0, 0}), 1},
      {"TIFF cut to 5 bytes", JpegWithExif(Bytes{'I', 'I', 42, 0, 8}), 1},
      {"no JPEG", Bytes{0x89, 'P', 'N', 'G'}, 1},
      {"empty", Bytes{}, 1},
      {"start marker only", Bytes{0xFF, 0xD8}, 1},
  };
  for (const ExifCase& c : cases) {
    EXPECT_EQ(authoring::ExifOrientation(c.file), c.orientation) << c.name;
  }
}

TEST(ImageReaderTest, JpegFilesCutShortAreRefusedAndWholeOnesRead) {
  for (const char* name : {"photo.jpg", "progressive.jpg", "portrait.jpg"}) {
    SCOPED_TRACE(name);
    const Bytes whole = pictures_test::ReadBytes(Input(name));
    ASSERT_GT(whole.size(), 1000u);
    EXPECT_TRUE(authoring::JpegReachesItsEnd(whole));
    Bytes longer = whole;
    longer.insert(longer.end(), 5000, 0x5A);  // what some cameras append
    EXPECT_TRUE(authoring::JpegReachesItsEnd(longer));
    // The cuts go from the bare start marker to one byte short of the whole, where half of a
    // closing two-byte marker would remain.
    for (std::size_t cut : {std::size_t{2}, std::size_t{3}, std::size_t{100}, whole.size() / 4,
                            whole.size() / 2, whole.size() - 2, whole.size() - 1}) {
      EXPECT_FALSE(authoring::JpegReachesItsEnd(std::span(whole).first(cut))) << "cut at " << cut;
    }
  }
  // A file that is no JPEG is not reported as cut short.
  EXPECT_TRUE(authoring::JpegReachesItsEnd(pictures_test::ReadBytes(Input("one.png"))));
  std::string error;
  EXPECT_FALSE(authoring::ReadImage(Input("truncated.jpg"), error));
  EXPECT_NE(error.find("ends before its image"), std::string::npos) << error;
  const auto one = authoring::ReadImage(Input("one.png"), error);
  ASSERT_TRUE(one) << error;
  EXPECT_EQ(one->width, 1);
  EXPECT_EQ(one->height, 1);
  EXPECT_EQ(one->channels, 3);
  // Three different values fix the channel order too: with red and blue exchanged this would read
  // 40, 30, 200.
  EXPECT_EQ(one->pixels, (Bytes{200, 30, 40}));
  const auto transparent = authoring::ReadImage(Input("transparent.png"), error);
  ASSERT_TRUE(transparent) << error;
  EXPECT_EQ(transparent->channels, 4);
  EXPECT_EQ(transparent->pixels.size(), 600u * 450u * 4u);
  EXPECT_EQ(transparent->pixels[3], 0) << "its top left corner is clear";
  const auto palette = authoring::ReadImage(Input("palette-alpha.png"), error);
  ASSERT_TRUE(palette) << error;
  ASSERT_EQ(palette->channels, 4) << "a palette entry is clear";
  EXPECT_EQ(palette->pixels[3], 0);
  // With four channels, pixel 63 starts at byte 252 and its alpha is byte 255. It is opaque while
  // pixel 0 is clear, so alpha has to come from each pixel's palette entry.
  EXPECT_EQ(palette->pixels[(64 - 1) * 4 + 3], 255);
  EXPECT_EQ(palette->pixels[(64 - 1) * 4], 200);
}

}  // namespace
