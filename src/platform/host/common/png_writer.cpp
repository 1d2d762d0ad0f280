/*
 * Saves a Frame as a PNG through libpng, one RGB row at a time, dropping the unused top byte of
 * each pixel.
 */
#include "platform/host/common/png_writer.hpp"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {

bool WritePng(const Frame& frame, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A later libpng error jumps back here with a non-zero result, so this branch serves both failed
  // setup and failed writing.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row buffer is refilled for each line; three bytes a pixel match the RGB type and depth of
  // 8 declared in the header.
  std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t p = frame.At(x, y);
      row[x * 3] = static_cast<png_byte>(p >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what stdio still holds, so a full disk may show up only here.
  return std::fclose(file) == 0;
}

}  // namespace platform
