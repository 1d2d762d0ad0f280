// Reading a photo or drawing (PNG, JPEG, GIF, BMP, TGA, TIFF, WebP, PCX, PNM or QOI, decoded
// by SDL2_image) as 8-bit RGB, or RGBA where it has transparency, turned upright as its EXIF
// orientation says. The file's size and the pixels its header declares are bounded before
// anything is decoded, so that memory stays bounded whatever the file claims.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "authoring/source_image.hpp"

namespace authoring {

// Files past this size are refused unread.
inline constexpr std::uint64_t kMaxFileBytes = 256ull << 20;
// As are images of more pixels, or wider or taller: 64 million pixels take up to 256 MB as
// RGBA, twice that while the decoder's surface is converted.
inline constexpr std::uint64_t kMaxPixels = 64'000'000;
inline constexpr std::uint64_t kMaxSide = 32'768;

// The image, or nothing with the reason in error.
std::optional<SourceImage> ReadImage(const std::string& path, std::string& error);

}  // namespace authoring
