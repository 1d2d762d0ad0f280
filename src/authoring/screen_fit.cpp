#include "authoring/screen_fit.hpp"

#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace authoring {

namespace {

// RGBA's alpha is its fourth byte; RGB has none.
constexpr int kAlphaChannel = 3;

struct Rect {
  int x, y, width, height;
};

// A reduction by more than this in both directions goes in two steps, as libvips does: a box
// filter to twice the size wanted, then the Mitchell filter. In one step the Mitchell filter
// spans some 25 source pixels each way at a 4000 x 3000 photo's reduction and the resize
// takes most of the conversion's time; in two it is a quarter as long and the result differs
// by at most a level or two.
constexpr int kOneStepReduction = 3;

// The resize runs in bands of output rows, one thread each: every band reads the source rows
// its filter spans, so the bands join without a seam (a band's values may differ from a
// one-piece resize by a rounding, at most a level).
constexpr unsigned kResizeThreads = 8;

void Resize(int channels, const std::uint8_t* source, int width, int height, int stride,
            std::uint8_t* out, int outWidth, int outHeight, int outStride, stbir_filter filter) {
  const int alpha = channels == 4 ? kAlphaChannel : STBIR_ALPHA_CHANNEL_NONE;
  const int bands =
      static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kResizeThreads));
  auto band = [=](int first, int end) {
    stbir_resize_region(source, width, height, stride,
                        out + static_cast<std::size_t>(first) * outStride, outWidth, end - first,
                        outStride, STBIR_TYPE_UINT8, channels, alpha, 0, STBIR_EDGE_CLAMP,
                        STBIR_EDGE_CLAMP, filter, filter, STBIR_COLORSPACE_SRGB, nullptr, 0.0f,
                        static_cast<float>(first) / static_cast<float>(outHeight), 1.0f,
                        static_cast<float>(end) / static_cast<float>(outHeight));
  };
  std::vector<std::thread> threads;
  for (int b = 1; b < bands; ++b) {
    const int first = outHeight * b / bands;
    const int end = outHeight * (b + 1) / bands;
    if (end > first) threads.emplace_back(band, first, end);
  }
  band(0, outHeight / bands);
  for (std::thread& t : threads) t.join();
}

// Resizes a part of the image into a part of the 640 x 480 target, of as many channels.
void ResizeInto(const SourceImage& image, Rect from, std::vector<std::uint8_t>& target, Rect to) {
  const int n = image.channels;
  const int stride = image.width * n;
  const std::uint8_t* source = image.pixels.data() + static_cast<std::size_t>(from.y) * stride +
                               static_cast<std::size_t>(from.x) * n;
  std::uint8_t* out = target.data() + (static_cast<std::size_t>(to.y) * kScreenWidth + to.x) * n;
  const int outStride = kScreenWidth * n;
  if (from.width > kOneStepReduction * to.width && from.height > kOneStepReduction * to.height) {
    const int midWidth = 2 * to.width, midHeight = 2 * to.height;
    std::vector<std::uint8_t> mid(static_cast<std::size_t>(midWidth) * midHeight * n);
    Resize(n, source, from.width, from.height, stride, mid.data(), midWidth, midHeight,
           midWidth * n, STBIR_FILTER_BOX);
    Resize(n, mid.data(), midWidth, midHeight, midWidth * n, out, to.width, to.height, outStride,
           STBIR_FILTER_DEFAULT);
    return;
  }
  Resize(n, source, from.width, from.height, stride, out, to.width, to.height, outStride,
         STBIR_FILTER_DEFAULT);
}

}  // namespace

std::optional<Fit> FitNamed(std::string_view name) {
  if (name == "cover") return Fit::Cover;
  if (name == "contain") return Fit::Contain;
  if (name == "stretch") return Fit::Stretch;
  return std::nullopt;
}

std::vector<std::uint8_t> FitToScreen(const SourceImage& image, Fit fit) {
  const std::size_t count = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
  std::vector<std::uint8_t> fitted(count * image.channels, 0);
  const Rect whole{0, 0, image.width, image.height};
  const Rect screen{0, 0, kScreenWidth, kScreenHeight};
  // Wider than the screen's 4:3 when width x 3 exceeds height x 4.
  const long long across = static_cast<long long>(image.width) * kScreenHeight;
  const long long down = static_cast<long long>(image.height) * kScreenWidth;
  switch (fit) {
    case Fit::Stretch:
      ResizeInto(image, whole, fitted, screen);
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
      ResizeInto(image, from, fitted, screen);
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
      ResizeInto(image, whole, fitted, to);
      break;
    }
  }
  if (image.channels == 3) return fitted;
  // Over black: each colour weighted by its coverage.
  std::vector<std::uint8_t> rgb(count * 3);
  for (std::size_t p = 0; p < count; ++p) {
    const unsigned alpha = fitted[p * 4 + kAlphaChannel];
    for (int k = 0; k < 3; ++k) {
      rgb[p * 3 + k] = static_cast<std::uint8_t>((fitted[p * 4 + k] * alpha + 127) / 255);
    }
  }
  return rgb;
}

}  // namespace authoring
