// The monitor's picture: display memory shown through the DAC, black while the display is
// blanked or in text mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hosts {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row after row

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The monitor's picture now: 640 x 480 of black in text mode, the mode's size in black while
// blanked.
Frame CaptureScreen();

// Converts width x height bytes of display memory through the DAC into 0x00RRGGBB pixels,
// each 6-bit level spread over 0..255. out holds width x height pixels.
void ConvertIndexed(const std::uint8_t* indices, int width, int height, std::uint32_t* out);

// The pixel of every colour index through the DAC as it is now, and a conversion through it:
// for a host that converts many small pieces of a frame between two colour changes.
using ColourLookup = std::array<std::uint32_t, 256>;
void MakeColourLookup(ColourLookup& lookup);
void ConvertThrough(const ColourLookup& lookup, const std::uint8_t* indices, std::size_t count,
                    std::uint32_t* out);

// The RGB of a DAC level triple as the monitor shows it.
std::uint32_t DacColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace hosts
