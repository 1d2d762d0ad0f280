// A photo or drawing as read, before it is fitted to the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace authoring {

struct SourceImage {
  int width = 0;
  int height = 0;
  int channels = 3;                  // 3: RGB; 4: RGBA, alpha not premultiplied
  std::vector<std::uint8_t> pixels;  // row after row
};

}  // namespace authoring
