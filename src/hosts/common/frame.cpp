/*
 * Turns display memory into 0x00RRGGBB pixels through a 256-entry table made from the DAC's
 * registers. CaptureScreen starts from a black frame and converts into it only for an unblanked
 * graphics mode. ConvertIndexed builds the table anew at every call, while a caller that keeps its
 * own table must make it again once the colours change.
 */
#include "hosts/common/frame.hpp"

#include <array>
#include <bit>
#include <cstring>

#include "hosts/common/frame_source.hpp"
#include "pc/host_view.hpp"

namespace hosts {

namespace {
std::uint32_t Level(std::uint8_t level) {
  // The DAC's levels have six bits, so the top two are dropped. Repeating the high bits at the
  // bottom makes both ends exact: 63 gives 252 | 3 = 255, 32 gives 128 | 2 = 130, and 0 stays 0.
  const std::uint32_t six = level & 0x3F;
  return (six << 2) | (six >> 4);  // 0..63 spread over 0..255
}
}  // namespace

std::uint32_t DacColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return Level(red) << 16 | Level(green) << 8 | Level(blue);
}

void MakeColourLookup(ColourLookup& lookup) {
  const pc::dac::Registers& colours = pc::dac::Colours();
  for (int i = 0; i < 256; ++i) {
    lookup[i] = DacColour(colours[i * 3], colours[i * 3 + 1], colours[i * 3 + 2]);
  }
}

void ConvertThrough(const ColourLookup& lookup, const std::uint8_t* indices, std::size_t count,
                    std::uint32_t* out) {
  std::size_t i = 0;
  // Eight pixels a step from one 64-bit load: this runs for every frame the host shows.
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight;
    // Copied rather than read through a cast pointer, as indices may have any alignment.
    std::memcpy(&eight, indices + i, sizeof eight);
    // Puts the first pixel in the lowest byte, which the shifts below count on.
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
  // The last count % 8 pixels: of 13, the loop above does 0 to 7 and this one 8 to 12.
  for (; i < count; ++i) out[i] = lookup[indices[i]];
}

void ConvertIndexed(const std::uint8_t* indices, int width, int height, std::uint32_t* out) {
  ColourLookup lookup;
  MakeColourLookup(lookup);
  ConvertThrough(lookup, indices, static_cast<std::size_t>(width) * height, out);
}

Frame CaptureScreen() {
  const pc::video_bios::Screen screen = pc::video_bios::CurrentScreen();
  Frame frame;
  if (!screen.graphics) {
    frame.width = kTextScreenWidth;
    frame.height = kTextScreenHeight;
    frame.pixels.assign(static_cast<std::size_t>(kTextScreenWidth) * kTextScreenHeight, 0);
    return frame;
  }
  // A blanked mode keeps its own size here, all black, so that a capture of it is the
  // mode's.
  frame.width = screen.width;
  frame.height = screen.height;
  frame.pixels.assign(static_cast<std::size_t>(screen.width) * screen.height, 0);
  if (!screen.blanked) {
    ConvertIndexed(pc::video_bios::DisplayMemory(), screen.width, screen.height,
                   frame.pixels.data());
  }
  return frame;
}

}  // namespace hosts
