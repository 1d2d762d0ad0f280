// Reading a photo or drawing in any format SDL2_image knows (PNG, JPEG, GIF, BMP, TGA, TIFF,
// WebP, ...) as 8-bit RGB, or RGBA where it has transparency, turned upright as its EXIF
// orientation says.
#pragma once

#include <optional>
#include <string>

#include "authoring/source_image.hpp"

namespace authoring {

// The image, or nothing with the reason in error.
std::optional<SourceImage> ReadImage(const std::string& path, std::string& error);

}  // namespace authoring
