// Reading what the third-party decoders left for the picture tests: the manifest, Pillow's
// pixel bytes and palettes, and pcxtoppm's PPM files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pictures_test {

struct OracleEntry {
  std::string name;  // NAME.pcx, with NAME.idx, NAME.pal and NAME.ppm beside it
  std::string kind;  // colours256, colours16, mono, rgbplanes
  std::string mode;  // Pillow's mode
  int width = 0;
  int height = 0;
};

std::vector<OracleEntry> ReadManifest(const std::string& directory);

// The whole file; empty when it cannot be read.
std::vector<std::uint8_t> ReadBytes(const std::string& path);

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, row after row
};

// A binary PPM (P6, maxval 255); width 0 when the file is missing or malformed.
RgbImage ReadPpm(const std::string& path);

}  // namespace pictures_test
