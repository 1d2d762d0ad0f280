// Reading a photo or drawing in any format SDL2_image knows (PNG, JPEG, GIF, BMP, TGA, TIFF,
// WebP, ...) as 8-bit RGB, or RGBA where it has transparency, turned upright as its EXIF
// orientation says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace authoring {

struct SourceImage {
  int width = 0;
  int height = 0;
  int channels = 3;                  // 3: RGB; 4: RGBA, alpha not premultiplied
  std::vector<std::uint8_t> pixels;  // row after row
};

// The image, or nothing with the reason in error.
std::optional<SourceImage> ReadImage(const std::string& path, std::string& error);

}  // namespace authoring
