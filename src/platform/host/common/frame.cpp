/*
 * Turns the indexed display memory into 32-bit 0x00RRGGBB pixels and saves such pictures as PNG
 * files. CaptureScreen takes the mode from the video BIOS and lets ConvertIndexed do the work,
 * which reads the DAC registers afresh on each call, so a palette change shows at the next
 * conversion. WritePng needs only a finished Frame and touches no machine state.
 */
#include "platform/host/common/frame.hpp"

#include <png.h>

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/dac.hpp"
#include "platform/video_bios.hpp"

namespace platform {

namespace {
// A text mode is captured as a black picture of this size; its characters are not drawn.
constexpr int kTextWidth = 640;
constexpr int kTextHeight = 480;

// The top two bits of the register are ignored. Repeating the high bits at the bottom makes full
// level reach white: 63 gives 252 | 3 = 255, 32 gives 128 | 2 = 130, and 0 stays 0.
std::uint32_t Level(std::uint8_t level) {
  const std::uint32_t six = level & 0x3F;
  return (six << 2) | (six >> 4);  // 0..63 spread over 0..255
}
}  // namespace

std::uint32_t DacColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return Level(red) << 16 | Level(green) << 8 | Level(blue);
}

// The picture's rows must follow one another without padding, and out must have room for width *
// height pixels.
void ConvertIndexed(const std::uint8_t* indices, int width, int height, std::uint32_t* out) {
  const dac::Registers& colours = dac::Colours();
  // With 256 entries, a byte index needs no range check.
  std::array<std::uint32_t, 256> lookup;
  for (int i = 0; i < 256; ++i) {
    lookup[i] = DacColour(colours[i * 3], colours[i * 3 + 1], colours[i * 3 + 2]);
  }
  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::size_t i = 0;
  // Eight pixels a step from one 64-bit load: this runs for every frame the host shows.
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, indices + i, sizeof eight);
    // The first pixel must end up in the lowest byte, because out[i] is taken from there.
    if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
    out[i] = lookup[eight & 0xFF];
    out[i + 1] = lookup[(eight >> 8) & 0xFF];
    out[i + 2] = lookup[(eight >> 16) & 0xFF];
    out[i + 3] = lookup[(eight >> 24) & 0xFF];
    out[i + 4] = lookup[(eight >> 32) & 0xFF];
    out[i + 5] = lookup[(eight >> 40) & 0xFF];
    out[i + 6] = lookup[(eight >> 48) & 0xFF];
    out[i + 7] = lookup[eight >> 56];
  }
  // The last 0 to 7 pixels: a count of 20 leaves 4 here after two steps of eight.
  for (; i < count; ++i) out[i] = lookup[indices[i]];
}

Frame CaptureScreen() {
  const video_bios::Screen screen = video_bios::CurrentScreen();
  Frame frame;
  if (!screen.graphics) {
    frame.width = kTextWidth;
    frame.height = kTextHeight;
    frame.pixels.assign(static_cast<std::size_t>(kTextWidth) * kTextHeight, 0);
    return frame;
  }
  frame.width = screen.width;
  frame.height = screen.height;
  frame.pixels.assign(static_cast<std::size_t>(screen.width) * screen.height, 0);
  // A blanked screen keeps its mode's size but stays all zero, whatever the palette holds.
  if (!screen.blanked) {
    ConvertIndexed(video_bios::DisplayMemory(), screen.width, screen.height, frame.pixels.data());
  }
  return frame;
}

bool WritePng(const Frame& frame, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so failures while writing also end in
  // this cleanup.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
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
  return std::fclose(file) == 0;
}

}  // namespace platform
