// What an image file's header declares, read before anything is decoded: its size in pixels,
// and whether the file holds all the data that the header and its blocks say follow. The
// reader refuses a file too large to convert, or cut short, on these alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace authoring {

// The formats kiosk-picture reads; each has a header that gives its size.
enum class ImageFormat { Png, Jpeg, Gif, Bmp, Tga, Tiff, WebP, Pcx, Pnm, Qoi };

std::string_view FormatName(ImageFormat format);

struct ImageHeader {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  // False where the file ends before data it declares: GIF blocks before the trailer, TGA or
  // QOI pixels, TIFF strips or tiles, a JPEG's image before its end marker. The other
  // formats' decoders find out for themselves (see the README).
  bool whole = true;
  // A JPEG of four components (CMYK or YCCK), which SDL2_image decodes with its channels
  // in the wrong places.
  bool cmyk = false;
};

// The header, or nothing when the header is cut short or not of that format, or the file is
// damaged in a way its decoder may not survive (a GIF's LZW codes, a PCX's line length).
std::optional<ImageHeader> ReadImageHeader(ImageFormat format, std::span<const std::uint8_t> file);

}  // namespace authoring
