// What the picture tests share: a machine in the presentation's mode with a folder of its own
// for the files a test writes, a builder of PCX files with chosen header values, and a small
// run-length encoder for their rows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"

namespace pictures_test {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct PcxFields {
  std::uint8_t bitsPerPixel = 8;
  std::uint16_t xmax = 0;
  std::uint16_t ymax = 0;
  std::uint8_t planes = 1;
  std::uint16_t bytesPerLine = 0;
  std::array<std::uint8_t, 48> colormap{};
};

using Bytes = std::vector<std::uint8_t>;

// A file: the 128-byte header, the encoded data as given and, when palette is not empty,
// the marker byte 0Ch and the palette's bytes.
Bytes PcxFile(const PcxFields& fields, std::span<const std::uint8_t> data,
              std::span<const std::uint8_t> palette = {});

// One line as runs and literals; a run never crosses the line and values of C0h or more
// always go as runs.
void EncodeLine(std::span<const std::uint8_t> line, Bytes& out);

// 768 bytes of 8-bit components in which every entry differs from its neighbours.
Bytes TestPalette();

// A powered-on machine in mode 4 (640 x 480), raster and picture settings at their start
// values, its current directory a fresh folder for this test.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override;

  void WriteFile(const std::string& name, std::span<const std::uint8_t> bytes) const;
  std::string Path(const std::string& name) const;

  static std::uint8_t Pixel(int x, int y);
  static std::array<std::uint8_t, 3> Dac(int index);
  static Bytes DacBytes();
  static void FillScreen(std::uint8_t value);
  // Pixels of the 640 x 480 screen that differ from value, outside [x0, x1) x [y0, y1).
  static int ChangedOutside(std::uint8_t value, int x0, int y0, int x1, int y1);

  std::string directory_;
  hosts::HeadlessHost* host_ = nullptr;
};

}  // namespace pictures_test
