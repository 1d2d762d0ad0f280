// The EXIF orientation of a JPEG file (tag 0112h of its first image directory) and the
// turn or mirror that shows the stored pixels upright. Cameras store a portrait photo as a
// landscape one with this tag; SDL2_image decodes the stored pixels as they are.
#pragma once

#include <cstdint>
#include <span>

#include "authoring/source_image.hpp"

namespace authoring {

// 1 to 8 as EXIF numbers them; 1 (as stored) for anything else: no JPEG, no EXIF block, a
// malformed or truncated one, a value out of range.
int ExifOrientation(std::span<const std::uint8_t> file);

// The image as a viewer shows it for that orientation.
SourceImage Orient(SourceImage stored, int orientation);

}  // namespace authoring
