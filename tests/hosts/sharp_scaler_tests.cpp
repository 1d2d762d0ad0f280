// Sharp scaling against a reference written plainly: the picture enlarged by the largest
// whole multiple (each pixel a block), then each output pixel the average of the area of
// that enlargement it covers, in floating point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hosts/common/letterbox.hpp"
#include "hosts/common/sharp_scaler.hpp"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Picture {
  std::vector<std::uint8_t> indices;
  hosts::ColourLookup lookup{};
};

// Random colours in random pixels, with runs, so that there are both seams and insides.
Picture MakePicture(std::uint32_t seed) {
  Picture p;
  for (std::uint32_t& c : p.lookup) {
    seed = seed * 1103515245u + 12345u;
    c = (seed >> 4) & 0xFFFFFF;
  }
  p.indices.resize(static_cast<std::size_t>(kWidth) * kHeight);
  for (std::size_t i = 0; i < p.indices.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    p.indices[i] =
        (seed >> 24) < 96 || i == 0 ? static_cast<std::uint8_t>(seed >> 16) : p.indices[i - 1];
  }
  return p;
}

int Channel(std::uint32_t c, int shift) {
  return static_cast<int>(c >> shift & 0xFF);
}

// The reference: enlarge, then average by area.
std::vector<std::uint32_t> Reference(const Picture& p, int outWidth, int outHeight) {
  const int kx = std::max(1, outWidth / kWidth), ky = std::max(1, outHeight / kHeight);
  const int bigWidth = kWidth * kx, bigHeight = kHeight * ky;
  std::vector<std::uint32_t> big(static_cast<std::size_t>(bigWidth) * bigHeight);
  for (int y = 0; y < bigHeight; ++y) {
    for (int x = 0; x < bigWidth; ++x) {
      big[static_cast<std::size_t>(y) * bigWidth + x] =
          p.lookup[p.indices[static_cast<std::size_t>(y / ky) * kWidth + x / kx]];
    }
  }
  const double sx = static_cast<double>(bigWidth) / outWidth;
  const double sy = static_cast<double>(bigHeight) / outHeight;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(outWidth) * outHeight);
  for (int oy = 0; oy < outHeight; ++oy) {
    const double top = oy * sy, bottom = (oy + 1) * sy;
    for (int ox = 0; ox < outWidth; ++ox) {
      const double left = ox * sx, right = (ox + 1) * sx;
      double sum[3] = {0, 0, 0};
      for (int y = static_cast<int>(top); y < bottom && y < bigHeight; ++y) {
        const double h = std::min<double>(bottom, y + 1) - std::max<double>(top, y);
        for (int x = static_cast<int>(left); x < right && x < bigWidth; ++x) {
          const double a = h * (std::min<double>(right, x + 1) - std::max<double>(left, x));
          const std::uint32_t c = big[static_cast<std::size_t>(y) * bigWidth + x];
          for (int k = 0; k < 3; ++k) sum[k] += a * Channel(c, 16 - 8 * k);
        }
      }
      std::uint32_t c = 0;
      for (int k = 0; k < 3; ++k) {
        c |= static_cast<std::uint32_t>(std::lround(sum[k] / (sx * sy))) << (16 - 8 * k);
      }
      out[static_cast<std::size_t>(oy) * outWidth + ox] = c;
    }
  }
  return out;
}

// The largest difference of any channel between two pixels.
int Distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
  }
  return d;
}

struct Size {
  int width, height;
};

// Booth screens (the picture fills their height, or a portrait screen's width), windows below
// one times, and whole multiples, which must come out exact.
const std::vector<Size> kSizes = {{1366, 768},  {1600, 900},  {1280, 800}, {1024, 600},
                                  {2560, 1440}, {1080, 1920}, {600, 450},  {390, 844},
                                  {1280, 960},  {1920, 1080}};

TEST(SharpScalerTest, TheWindowShowsTheReferenceScalersPixelsAtEverySize) {
  const Picture p = MakePicture(7);
  for (const Size& size : kSizes) {
    const hosts::Placement placement =
        hosts::PlacePicture(size.width, size.height, kWidth, hosts::Scaling::Sharp);
    ASSERT_TRUE(placement.width == size.width || placement.height == size.height)
        << "fills the screen's height or width";
    std::vector<std::uint32_t> window(static_cast<std::size_t>(size.width) * size.height,
                                      0xABCDEFu);
    hosts::SharpScale(p.indices.data(), p.lookup, kWidth, kHeight, placement,
                      hosts::Rect{0, 0, size.width, size.height}, window.data(), size.width);
    const std::vector<std::uint32_t> expected = Reference(p, placement.width, placement.height);
    const bool whole = placement.width % kWidth == 0 && placement.height % kHeight == 0;
    int worst = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const std::uint32_t got = window[static_cast<std::size_t>(y) * size.width + x];
        const int px = x - placement.x, py = y - placement.y;
        if (px < 0 || py < 0 || px >= placement.width || py >= placement.height) {
          ASSERT_EQ(got, 0xABCDEFu) << "drawn outside the picture at " << x << "," << y;
          continue;
        }
        const std::uint32_t want = expected[static_cast<std::size_t>(py) * placement.width + px];
        worst = std::max(worst, Distance(got, want));
        // Fixed-point shares round to a level either way of the exact average.
        ASSERT_LE(Distance(got, want), whole ? 0 : 1)
            << size.width << " x " << size.height << " at " << x << "," << y;
      }
    }
    RecordProperty("worst_" + std::to_string(size.width) + "x" + std::to_string(size.height),
                   worst);
  }
}

TEST(SharpScalerTest, OnlyTheSeamsBlendAndEveryBlockKeepsItsWidth) {
  // One column of white in black, enlarged 1366 x 768's 1.6 times: one or two pixels of
  // white, a blended pixel at most on each side, never a whole pixel more than its width.
  Picture p;
  p.lookup[1] = 0xFFFFFF;
  p.indices.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
  for (int y = 0; y < kHeight; ++y) p.indices[static_cast<std::size_t>(y) * kWidth + 101] = 1;
  const hosts::Placement placement{0, 0, 1024, 768};
  std::vector<std::uint32_t> window(1024u * 768u);
  hosts::SharpScale(p.indices.data(), p.lookup, kWidth, kHeight, placement,
                    hosts::Rect{0, 0, 1024, 768}, window.data(), 1024);
  int white = 0, grey = 0, greyLevels = 0;
  for (int x = 0; x < 1024; ++x) {
    const std::uint32_t c = window[400u * 1024u + x];
    if (c == 0xFFFFFF) ++white;
    if (c != 0 && c != 0xFFFFFF) {
      ++grey;
      greyLevels += Channel(c, 0);
    }
  }
  EXPECT_GE(white, 1);
  EXPECT_LE(white, 2);
  EXPECT_LE(grey, 2);
  // The light spread over the row is the column's own 1.6 pixels' worth.
  EXPECT_NEAR(white * 255 + greyLevels, 1.6 * 255, 2);
}

TEST(SharpScalerTest, EveryByteIsBlendedAloneSoACanvassOpaqueAlphaStaysOpaque) {
  // R, G, B, A words as a canvas takes them: the alpha byte of every output stays 0xFF.
  Picture p = MakePicture(9);
  for (std::uint32_t& c : p.lookup) c |= 0xFF000000u;
  const hosts::Placement placement{0, 0, 1200, 900};
  std::vector<std::uint32_t> window(1200u * 900u);
  hosts::SharpScale(p.indices.data(), p.lookup, kWidth, kHeight, placement,
                    hosts::Rect{0, 0, 1200, 900}, window.data(), 1200);
  for (const std::uint32_t c : window) ASSERT_EQ(c >> 24, 0xFFu);
}

TEST(SharpScalerTest, BelowOneTimesTheAreaAverageBackAtTheScreensSizeStaysClose) {
  // A picture of strokes one pixel wide (text), shown at 600 x 450 and 390 x 292, then
  // averaged back over each screen pixel's area: every stroke is still there.
  Picture p;
  p.lookup[1] = 0xFFFFFF;
  p.indices.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
  for (int y = 100; y < 116; ++y) {
    for (int x = 100; x < 300; x += 3) p.indices[static_cast<std::size_t>(y) * kWidth + x] = 1;
  }
  for (const Size& size : std::vector<Size>{{600, 450}, {390, 292}}) {
    const hosts::Placement placement{0, 0, size.width, size.height};
    std::vector<std::uint32_t> window(static_cast<std::size_t>(size.width) * size.height);
    hosts::SharpScale(p.indices.data(), p.lookup, kWidth, kHeight, placement,
                      hosts::Rect{0, 0, size.width, size.height}, window.data(), size.width);
    // Each stroke's light is kept: the sum over the area of the strokes is the strokes' own.
    double light = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        light += Channel(window[static_cast<std::size_t>(y) * size.width + x], 0);
      }
    }
    const double scale = static_cast<double>(size.width) * size.height / (kWidth * kHeight);
    const double strokes = 16.0 * 67 * 255;
    EXPECT_NEAR(light / scale, strokes, strokes * 0.01) << size.width;
    // And no stroke vanishes: along the strokes' middle row, every source stroke column leaves
    // a pixel of at least a third of its light.
    const int row = 108 * size.height / kHeight;
    for (int x = 100; x < 300; x += 3) {
      const int ox = x * size.width / kWidth;
      int brightest = 0;
      for (int dx = -1; dx <= 1; ++dx) {
        brightest = std::max(
            brightest, Channel(window[static_cast<std::size_t>(row) * size.width + ox + dx], 0));
      }
      EXPECT_GE(brightest, 255 / 3) << size.width << ": the stroke at column " << x;
    }
  }
}

TEST(SharpScalerTest, DrawingTheDifferencesGivesTheWholeFramesPixelsAndSaysWhere) {
  for (const Size& size : std::vector<Size>{{1366, 768}, {600, 450}, {640, 480}, {1280, 960}}) {
    Picture before = MakePicture(3);
    Picture after = before;
    std::vector<std::uint8_t> rows(kHeight, 0);
    std::uint32_t seed = 5;
    for (int i = 0; i < 400; ++i) {
      seed = seed * 1103515245u + 12345u;
      const int x = 100 + static_cast<int>(seed >> 8) % 300;
      const int y = 200 + static_cast<int>(seed >> 20) % 60;
      after.indices[static_cast<std::size_t>(y) * kWidth + x] ^= 0x55;
      rows[y] = 1;
    }
    const hosts::Placement placement =
        hosts::PlacePicture(size.width, size.height, kWidth, hosts::Scaling::Sharp);
    const hosts::Rect all{0, 0, size.width, size.height};
    std::vector<std::uint32_t> window(static_cast<std::size_t>(size.width) * size.height, 0);
    std::vector<std::uint32_t> fresh = window;
    hosts::SharpScale(before.indices.data(), before.lookup, kWidth, kHeight, placement, all,
                      window.data(), size.width);
    std::vector<std::uint32_t> old = window;
    std::vector<std::uint8_t> shown = before.indices;
    std::vector<hosts::Rect> drawn;
    hosts::SharpScaleDifferences(after.indices.data(), shown.data(), before.lookup, kWidth, kHeight,
                                 placement, all, window.data(), size.width, rows.data(),
                                 hosts::Span{0, kWidth}, drawn);
    hosts::SharpScale(after.indices.data(), before.lookup, kWidth, kHeight, placement, all,
                      fresh.data(), size.width);
    EXPECT_EQ(shown, after.indices) << size.width;
    ASSERT_FALSE(drawn.empty());
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * size.width + x;
        ASSERT_EQ(window[i], fresh[i]) << size.width << " at " << x << "," << y;
        if (old[i] == fresh[i]) continue;
        const bool inside = std::any_of(drawn.begin(), drawn.end(), [&](const hosts::Rect& r) {
          return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
        });
        ASSERT_TRUE(inside) << size.width << ": changed at " << x << "," << y << " not sent";
      }
    }
  }
}

TEST(SharpScalerTest, APlacementLargerThanTheClipDrawsOnlyInsideIt) {
  // A magnified view: the picture at 2560 x 1920 seen through a 1024 x 768 window, from its
  // pixel (900, 700) on; what is drawn equals that part of the whole picture drawn at once.
  const Picture p = MakePicture(11);
  const hosts::Placement whole{0, 0, 2560, 1920};
  std::vector<std::uint32_t> big(2560u * 1920u);
  hosts::SharpScale(p.indices.data(), p.lookup, kWidth, kHeight, whole,
                    hosts::Rect{0, 0, 2560, 1920}, big.data(), 2560);
  const hosts::Placement shifted{-900, -700, 2560, 1920};
  std::vector<std::uint32_t> window(1024u * 768u, 0x123456);
  hosts::SharpScale(p.indices.data(), p.lookup, kWidth, kHeight, shifted,
                    hosts::Rect{0, 0, 1024, 768}, window.data(), 1024);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      ASSERT_EQ(window[static_cast<std::size_t>(y) * 1024 + x],
                big[static_cast<std::size_t>(y + 700) * 2560 + x + 900])
          << x << "," << y;
    }
  }
}

}  // namespace
