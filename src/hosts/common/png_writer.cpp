/*
 * Encodes a Frame as a PNG in memory and writes such bytes to a file. EncodePng first lets
 * ToPalette try to index the colours, and that result decides between palette and RGB rows. libpng
 * hands its output piece by piece to AppendBytes, which collects it in one vector. An empty vector
 * means failure, and WritePng relies on that.
 */
#include "hosts/common/png_writer.hpp"

#include <png.h>

#include <array>
#include <cstdio>
#include <vector>

namespace hosts {

namespace {

// zlib's fastest level: screens are large flat areas, which it packs nearly as well as the
// default level in a fraction of the time.
constexpr int kCompressionLevel = 1;
constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;  // pixels are 0x00RRGGBB, never this

// The frame's colours and each pixel's index among them; empty when it has more than 256.
struct Indexed {
  std::vector<std::uint32_t> palette;
  std::vector<png_byte> indices;
};

// Numbers the colours in the order they first appear, from 0 to 255. The 257th distinct colour
// gives up the whole attempt, and the empty palette returned tells EncodePng to write RGB.
Indexed ToPalette(const Frame& frame) {
  Indexed out;
  out.indices.resize(frame.pixels.size());
  // Open addressing over twice the most colours a palette holds, so it never fills.
  std::array<std::uint32_t, 512> keys;
  std::array<png_byte, 512> slots{};
  keys.fill(kNoColour);
  std::uint32_t last = kNoColour;
  png_byte lastIndex = 0;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::uint32_t colour = frame.pixels[i];
    // A run of one colour reuses the last index and skips the table. The first pixel does look its
    // colour up, because last starts as kNoColour.
    if (colour != last) {
      // The top nine bits of the 32-bit product give a starting slot from 0 to 511.
      std::size_t h = ((colour * 0x9E3779B1u) >> 23) & 511;
      while (keys[h] != colour && keys[h] != kNoColour) h = (h + 1) & 511;
      if (keys[h] == kNoColour) {
        if (out.palette.size() == 256) return Indexed{};
        keys[h] = colour;
        slots[h] = static_cast<png_byte>(out.palette.size());
        out.palette.push_back(colour);
      }
      last = colour;
      lastIndex = slots[h];
    }
    out.indices[i] = lastIndex;
  }
  return out;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Given explicitly because with a null flush function libpng falls back to its own, which treats
// the io pointer as a FILE, and here it is a vector.
void NoFlush(png_structp /*png*/) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Frame& frame) {
  std::vector<std::uint8_t> bytes;
  if (frame.width <= 0 || frame.height <= 0) return bytes;
  const Indexed indexed = ToPalette(frame);
  const bool palette = !indexed.palette.empty();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row;
  // libpng reports an error by jumping back to this setjmp, which then returns nonzero. The null
  // tests come first, as png_jmpbuf needs a valid png.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  bytes.reserve(frame.pixels.size() / 4);
  png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
  png_set_compression_level(png, kCompressionLevel);
  png_set_IHDR(png, info, frame.width, frame.height, 8,
               palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  if (palette) {
    // Indices are not filtered: differences of palette indices mean nothing to zlib.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    for (const std::uint32_t c : indexed.palette) {
      colours.push_back(png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                                  static_cast<png_byte>(c)});
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  } else {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    row.resize(static_cast<std::size_t>(frame.width) * 3);
  }
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * frame.width;
    if (palette) {
      // At 8 bits a palette row is one byte per pixel, just as indices holds it, so no copy is
      // needed.
      png_write_row(png, indexed.indices.data() + start);
      continue;
    }
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t p = frame.pixels[start + x];
      row[x * 3] = static_cast<png_byte>(p >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

bool WriteFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; it also flushes, so
  // its failure counts as a failed write.
  return std::fclose(file) == 0 && written;
}

bool WritePng(const Frame& frame, const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodePng(frame);
  return !bytes.empty() && WriteFileBytes(bytes, path);
}

}  // namespace hosts
