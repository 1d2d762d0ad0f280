// Bringing an image to the kiosk's 640 x 480 screen with stb_image_resize's filters (Mitchell
// down, Catmull-Rom up, in linear light): cropped to the screen's shape, letterboxed inside
// it, or stretched over it. Transparent parts end up over black, the colour the kiosk clears
// the screen to.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "authoring/image_reader.hpp"

namespace authoring {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

enum class Fit {
  Cover,    // the middle of the image that has the screen's shape, filling the screen
  Contain,  // the whole image, as large as fits, on black bars
  Stretch,  // the whole image over the whole screen, whatever its shape
};

std::optional<Fit> FitNamed(std::string_view name);

// 640 x 480 RGB, 3 bytes a pixel, row after row.
std::vector<std::uint8_t> FitToScreen(const SourceImage& image, Fit fit);

}  // namespace authoring
