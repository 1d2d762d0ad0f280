#include "authoring/screen_fit.hpp"

#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>

namespace authoring {

namespace {

constexpr int kChannels = 4;
constexpr int kAlphaChannel = 3;

struct Rect {
  int x, y, width, height;
};

// Resizes a part of the image into a part of the 640 x 480 RGBA target.
void ResizeInto(const RgbaImage& image, Rect from, std::vector<std::uint8_t>& target, Rect to) {
  const std::size_t stride = static_cast<std::size_t>(image.width) * kChannels;
  const std::uint8_t* source = image.rgba.data() + static_cast<std::size_t>(from.y) * stride +
                               static_cast<std::size_t>(from.x) * kChannels;
  std::uint8_t* out =
      target.data() + (static_cast<std::size_t>(to.y) * kScreenWidth + to.x) * kChannels;
  stbir_resize_uint8_srgb(source, from.width, from.height, static_cast<int>(stride), out, to.width,
                          to.height, kScreenWidth * kChannels, kChannels, kAlphaChannel, 0);
}

}  // namespace

std::optional<Fit> FitNamed(std::string_view name) {
  if (name == "cover") return Fit::Cover;
  if (name == "contain") return Fit::Contain;
  if (name == "stretch") return Fit::Stretch;
  return std::nullopt;
}

std::vector<std::uint8_t> FitToScreen(const RgbaImage& image, Fit fit) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * kChannels,
                                 0);
  const Rect whole{0, 0, image.width, image.height};
  const Rect screen{0, 0, kScreenWidth, kScreenHeight};
  // Wider than the screen's 4:3 when width x 3 exceeds height x 4.
  const long long across = static_cast<long long>(image.width) * kScreenHeight;
  const long long down = static_cast<long long>(image.height) * kScreenWidth;
  switch (fit) {
    case Fit::Stretch:
      ResizeInto(image, whole, rgba, screen);
      break;
    case Fit::Cover: {
      Rect from = whole;
      if (across > down) {
        from.width =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(down) / kScreenHeight)));
        from.x = (image.width - from.width) / 2;
      } else if (across < down) {
        from.height =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(across) / kScreenWidth)));
        from.y = (image.height - from.height) / 2;
      }
      ResizeInto(image, from, rgba, screen);
      break;
    }
    case Fit::Contain: {
      Rect to = screen;
      if (across > down) {
        to.height =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(down) / image.width)));
        to.y = (kScreenHeight - to.height) / 2;
      } else if (across < down) {
        to.width =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(across) / image.height)));
        to.x = (kScreenWidth - to.width) / 2;
      }
      ResizeInto(image, whole, rgba, to);
      break;
    }
  }
  // Over black: each colour weighted by its coverage.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 3);
  for (std::size_t p = 0; p < rgb.size() / 3; ++p) {
    const unsigned alpha = rgba[p * 4 + kAlphaChannel];
    for (int k = 0; k < 3; ++k) {
      rgb[p * 3 + k] = static_cast<std::uint8_t>((rgba[p * 4 + k] * alpha + 127) / 255);
    }
  }
  return rgb;
}

}  // namespace authoring
