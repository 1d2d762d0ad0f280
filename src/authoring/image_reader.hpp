// Reading a photo or drawing in any format SDL2_image knows (PNG, JPEG, GIF, BMP, TGA, TIFF,
// WebP, ...) as 8-bit RGBA, turned upright as its EXIF orientation says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace authoring {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, row after row, alpha not premultiplied
};

// The image, or nothing with the reason in error.
std::optional<RgbaImage> ReadImage(const std::string& path, std::string& error);

}  // namespace authoring
