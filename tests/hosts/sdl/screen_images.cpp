/*
 * Turns PNG files and X window dumps into frames of 0x00RRGGBB pixels, and checks a screenshot
 * against a headless picture by scaling that picture the way the host does and comparing pixel by
 * pixel. CompareScreen and ComparePlaced differ in where the placement comes from and in whether
 * the surroundings must be black; both hand the picture itself to ComparePicture, which traces
 * each screen pixel back to its source pixel to apply the regions. PictureOnScreen goes the other
 * way and samples a screenshot down to the picture's size. Nothing is kept between calls.
 */
#include "screen_images.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "child_process.hpp"
#include "hosts/common/sharp_scaler.hpp"

namespace host_test {

namespace {

// The header of an X window dump is stored most significant byte first, whatever the machine. The
// casts come before the shifts because a byte would otherwise be promoted to a signed int, which a
// shift by 24 can overflow. Four bytes must be readable at p.
std::uint32_t BigEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// A channel of an X pixel by its mask, as 0..255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // Without this the loop below would never meet a set bit and would shift beyond the width of the
  // type.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const std::uint32_t bits = mask >> shift;
  const std::uint32_t value = (pixel & mask) >> shift;
  // A channel that is not eight bits wide is stretched or squeezed to the range 0 to 255: with the
  // mask 3FF00000h, shift is 20 and bits 1023, so a value of 512 becomes 512 * 255 / 1023 = 127.
  return bits == 0xFF ? value : value * 255 / bits;
}

// The output pixel of placement p under the centre of source position s of size n.
int ScreenPosition(int s, int n, int origin, int size) {
  // This is (s + 1/2) * size / n in whole numbers, with both sides doubled to avoid the half. For
  // n = 640 and size = 800, s = 0 gives 0 and s = 639 gives 1279 * 800 / 1280 = 799, so a position
  // inside the source stays inside the placement. The LL keeps the product from overflowing an
  // int.
  return origin + static_cast<int>((2LL * s + 1) * size / (2LL * n));
}

}  // namespace

std::optional<hosts::Frame> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // Set between the two libpng calls: it asks for conversion to three bytes a pixel, and
  // PNG_IMAGE_SIZE on the next line computes the buffer from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, which the i * 3 indexing below relies on.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  hosts::Frame frame;
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    frame.pixels[i] = static_cast<std::uint32_t>(rgb[i * 3]) << 16 |
                      static_cast<std::uint32_t>(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
  }
  return frame;
}

std::optional<hosts::Frame> ReadXwd(const std::string& path) {
  const std::string data = ReadFile(path);
  constexpr std::size_t kHeaderFields = 25;
  // The 25 header fields take 100 bytes; a shorter file is turned away before they are read.
  if (data.size() < kHeaderFields * 4) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  std::uint32_t h[kHeaderFields];
  for (std::size_t i = 0; i < kHeaderFields; ++i) h[i] = BigEndian32(bytes + i * 4);
  const std::uint32_t headerSize = h[0], format = h[2], width = h[4], height = h[5];
  const std::uint32_t byteOrder = h[7], bitsPerPixel = h[11], bytesPerLine = h[12];
  const std::uint32_t redMask = h[14], greenMask = h[15], blueMask = h[16], colours = h[19];
  constexpr std::uint32_t kZPixmap = 2;
  if (format != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24)) return std::nullopt;
  // The pixels follow the header, whose stated size also covers the window's name, and a colour
  // table of 12 bytes an entry. A header of 107 bytes with 256 colours puts them at 107 + 3072 =
  // 3179.
  const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
  if (data.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return std::nullopt;
  hosts::Frame frame;
  frame.width = static_cast<int>(width);
  frame.height = static_cast<int>(height);
  frame.pixels.resize(static_cast<std::size_t>(width) * height);
  const std::size_t pixelBytes = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    // Rows are stepped by bytesPerLine and not by width * pixelBytes, as they may end in padding:
    // 801 pixels of 3 bytes are 2403 bytes, but 2404 when rows are padded to 32 bits.
    const unsigned char* row = bytes + start + static_cast<std::size_t>(y) * bytesPerLine;
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = row + x * pixelBytes;
      std::uint32_t pixel = 0;
      for (std::size_t b = 0; b < pixelBytes; ++b) {
        // The pixel is built from its most significant byte down, so a dump with the least
        // significant byte first is read backwards: 33h 22h 11h 00h becomes 00112233h, which the
        // masks can then take apart.
        const std::size_t at = byteOrder == 0 ? pixelBytes - 1 - b : b;  // 0: LSB first
        pixel = pixel << 8 | p[at];
      }
      frame.pixels[static_cast<std::size_t>(y) * width + x] =
          Channel(pixel, redMask) << 16 | Channel(pixel, greenMask) << 8 | Channel(pixel, blueMask);
    }
  }
  return frame;
}

namespace {

// leftOut wins over only where the two overlap, and an empty only stands for the whole picture.
// Coordinates outside the picture are accepted as well, which ComparedAround makes use of at the
// edges.
bool Compared(int x, int y, const std::vector<Region>& leftOut, const std::vector<Region>& only) {
  for (const Region& r : leftOut) {
    if (r.Contains(x, y)) return false;
  }
  if (only.empty()) return true;
  for (const Region& r : only) {
    if (r.Contains(x, y)) return true;
  }
  return false;
}

// The picture as the kiosk's view scales it over p on a black screen of width x height:
// through SharpScale (which sharp_scaler_tests checks against a plain reference), its colours
// given indices first.
hosts::Frame Scaled(const hosts::Frame& picture, const hosts::Placement& p, int width, int height) {
  hosts::ColourLookup lookup{};
  std::map<std::uint32_t, std::uint8_t> indexOf;
  std::vector<std::uint8_t> indices(picture.pixels.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Colours are numbered in the order they first appear, so pixels A B A become 0 1 0. emplace
    // leaves a known colour's number as it is and reports added as false. The number is one byte,
    // so a picture may have at most 256 different colours.
    const auto [at, added] =
        indexOf.emplace(picture.pixels[i], static_cast<std::uint8_t>(indexOf.size()));
    if (added) lookup[at->second] = at->first;
    indices[i] = at->second;
  }
  hosts::Frame out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  hosts::SharpScale(indices.data(), lookup, picture.width, picture.height, p,
                    hosts::Rect{0, 0, width, height}, out.pixels.data(), width);
  return out;
}

// Whether source pixel (x, y) is compared; away from a whole multiple an output pixel blends
// its neighbours as well, so it is compared only when they all are.
bool ComparedAround(int x, int y, bool blends, const std::vector<Region>& leftOut,
                    const std::vector<Region>& only) {
  if (!blends) return Compared(x, y, leftOut, only);
  // At the picture's edge this asks about positions such as x = -1. They pass when only is empty,
  // but when it is given they lie outside a region that starts at 0, so that region's edge pixels
  // are not compared.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (!Compared(x + dx, y + dy, leftOut, only)) return false;
    }
  }
  return true;
}

void ComparePicture(const hosts::Frame& screen, const hosts::Placement& p,
                    const hosts::Frame& picture, const std::vector<Region>& leftOut,
                    const std::vector<Region>& only, Comparison& result) {
  // 640 x 480 shown at 1280 x 960 is a whole multiple and each pixel stands alone; at 800 x 600
  // the remainder is 160, so neighbours are taken into account.
  const bool blends = p.width % picture.width != 0 || p.height % picture.height != 0;
  const hosts::Frame expected = Scaled(picture, p, screen.width, screen.height);
  // The range is cut to the screen because a placement, such as that of a window, may reach beyond
  // its edges.
  for (int sy = std::max(p.y, 0); sy < std::min(p.y + p.height, screen.height); ++sy) {
    for (int sx = std::max(p.x, 0); sx < std::min(p.x + p.width, screen.width); ++sx) {
      const std::optional<hosts::ScreenPoint> at =
          hosts::ScreenPointUnder(p, picture.width, picture.height, sx, sy);
      if (!at || !ComparedAround(at->x, at->y, blends, leftOut, only)) continue;
      const std::uint32_t shown = screen.At(sx, sy);
      const std::uint32_t want = expected.At(sx, sy);
      // The count rises only for a pixel that differs, as && skips the increment otherwise, and
      // the old value 0 picks out the first one for the message.
      if (shown != want && result.mismatches++ == 0) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "picture pixel (%d, %d) is %06X on the screen at (%d, %d), %06X headless",
                      at->x, at->y, shown, sx, sy, want);
        result.firstMismatch = text;
      }
    }
  }
}

}  // namespace

hosts::Placement PictureOn(const hosts::Frame& screen, int modeWidth) {
  return hosts::PlacePicture(screen.width, screen.height, modeWidth, hosts::Scaling::Sharp);
}

Comparison CompareScreen(const hosts::Frame& screen, const hosts::Frame& picture,
                         const std::vector<Region>& leftOut, const std::vector<Region>& only) {
  Comparison result;
  const hosts::Placement p = PictureOn(screen, picture.width);
  ComparePicture(screen, p, picture, leftOut, only, result);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const bool inPicture = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
      // leftOut has no effect here: its regions are in picture coordinates, and every pixel around
      // the picture must be black.
      if (!inPicture && screen.At(x, y) != 0) ++result.barPixels;
    }
  }
  return result;
}

// barPixels stays 0, so Same() depends on the picture's pixels alone.
Comparison ComparePlaced(const hosts::Frame& screen, const hosts::Placement& placement,
                         const hosts::Frame& picture, const std::vector<Region>& leftOut) {
  Comparison result;
  ComparePicture(screen, placement, picture, leftOut, {}, result);
  return result;
}

hosts::Frame PictureOnScreen(const hosts::Frame& screen, int width, int height) {
  const hosts::Placement p = PictureOn(screen, width);
  hosts::Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // One screen pixel is taken for each picture pixel, without averaging, so a colour the
      // scaling blended is returned blended.
      frame.pixels[static_cast<std::size_t>(y) * width + x] = screen.At(
          ScreenPosition(x, width, p.x, p.width), ScreenPosition(y, height, p.y, p.height));
    }
  }
  return frame;
}

}  // namespace host_test
