// Reduces a true-colour picture to a palette of a given size: median cut over the colours
// at the DAC's 6-bit precision, then Floyd-Steinberg error diffusion onto that palette.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.hpp"
#include "demo_palette.hpp"

namespace demo {

struct Reduced {
  std::vector<Level6> palette;       // at most the size asked for
  std::vector<std::uint8_t> pixels;  // indices into palette, row after row
};

Reduced Reduce(const Canvas& canvas, int colours);

}  // namespace demo
