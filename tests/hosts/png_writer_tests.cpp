// Screenshots read back by libpng: exactly the frame's pixels, as a palette image when the
// frame has at most 256 colours and as RGB when it has more.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/png_writer.hpp"

namespace {

struct ReadBack {
  bool ok = false;
  bool colourMapped = false;
  unsigned colourMapEntries = 0;
  std::vector<std::uint32_t> pixels;
};

ReadBack Read(const std::vector<std::uint8_t>& bytes, const hosts::Frame& frame) {
  ReadBack out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return out;
  if (static_cast<int>(image.width) != frame.width ||
      static_cast<int>(image.height) != frame.height) {
    png_image_free(&image);
    return out;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return out;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    out.pixels.push_back(static_cast<std::uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  }
  out.ok = true;
  // The colour type and the palette as the file holds them: after the 8-byte signature, chunks
  // of a 4-byte length, a 4-byte type, the data and a 4-byte CRC; IHDR's tenth byte is the type.
  std::size_t at = 8;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t length = static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 |
                                 bytes[at + 2] << 8 | bytes[at + 3];
    const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
    if (type == "IHDR") out.colourMapped = bytes[at + 8 + 9] == PNG_COLOR_TYPE_PALETTE;
    if (type == "PLTE") out.colourMapEntries = length / 3;
    at += 12 + length;
  }
  return out;
}

hosts::Frame MakeFrame(int width, int height, int colours) {
  hosts::Frame frame;
  frame.width = width;
  frame.height = height;
  for (int i = 0; i < width * height; ++i) {
    // Colours spread over all three channels, in an order that is not a run.
    const auto c = static_cast<std::uint32_t>((i * std::int64_t{7919}) % colours);
    frame.pixels.push_back((c * 0x9E3779B1u) & 0xFFFFFF);
  }
  return frame;
}

TEST(PngWriterTest, FramesReadBackPixelForPixelAsPaletteOrRgb) {
  struct Case {
    int width, height, colours;
    bool colourMapped;
  } const cases[] = {
      {1, 1, 1, true},   {640, 480, 2, true},    {640, 480, 256, true},
      {17, 3, 51, true}, {640, 480, 257, false}, {213, 160, 5000, false},
  };
  for (const Case& c : cases) {
    const hosts::Frame frame = MakeFrame(c.width, c.height, c.colours);
    const ReadBack back = Read(hosts::EncodePng(frame), frame);
    const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                             std::to_string(c.colours) + " colours";
    ASSERT_TRUE(back.ok) << what;
    EXPECT_EQ(back.colourMapped, c.colourMapped) << what;
    if (c.colourMapped) {
      EXPECT_LE(back.colourMapEntries, static_cast<unsigned>(c.colours)) << what;
    }
    EXPECT_TRUE(back.pixels == frame.pixels) << what;
  }
}

TEST(PngWriterTest, AFileThatCannotBeWrittenIsReported) {
  const hosts::Frame frame = MakeFrame(4, 4, 3);
  EXPECT_FALSE(hosts::WritePng(frame, "/nonexistent-directory/shot.png"));
  const std::string path = std::string(KIOSK_TEST_OUTPUT_DIR) + "/png-writer-test.png";
  ASSERT_TRUE(hosts::WritePng(frame, path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::vector<std::uint8_t> bytes(4096);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  EXPECT_EQ(bytes, hosts::EncodePng(frame));
}

}  // namespace
