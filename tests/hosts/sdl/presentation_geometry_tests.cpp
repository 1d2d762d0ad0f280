// Where the 640 x 480 picture lands on the host's screen and how it is scaled there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hosts/common/letterbox.hpp"
#include "hosts/sdl/picture_scaler.hpp"

namespace {

using hosts::FitPicture;
using hosts::Placement;

struct FitCase {
  int outputWidth, outputHeight, modeWidth;
  Placement expected;
};

const std::vector<FitCase> kFitCases = {
    // A whole multiple where one fits, centred.
    {640, 480, 640, {0, 0, 640, 480}},
    {1280, 960, 640, {0, 0, 1280, 960}},
    {1280, 1024, 640, {0, 32, 1280, 960}},
    {1600, 1000, 640, {160, 20, 1280, 960}},
    {1920, 1080, 640, {320, 60, 1280, 960}},
    {1920, 1200, 640, {320, 120, 1280, 960}},
    {2560, 1440, 640, {320, 0, 1920, 1440}},
    {3840, 2160, 640, {640, 120, 2560, 1920}},
    {800, 600, 640, {80, 60, 640, 480}},
    // Every mode fills a 4:3 monitor, whatever its number of lines.
    {1024, 768, 1024, {0, 0, 1024, 768}},
    {1280, 1024, 1280, {0, 32, 1280, 960}},
    // Smaller than the mode: the largest 4:3 rectangle, centred.
    {320, 240, 640, {0, 0, 320, 240}},
    {600, 600, 640, {0, 75, 600, 450}},
    {400, 200, 640, {67, 0, 266, 200}},
};

TEST(LetterboxTest, PicturesKeepTheirFourToThreeShapeAndScaleByWholeNumbersWhereTheyFit) {
  for (const FitCase& c : kFitCases) {
    const Placement p = FitPicture(c.outputWidth, c.outputHeight, c.modeWidth);
    EXPECT_EQ(std::vector<int>({p.x, p.y, p.width, p.height}),
              std::vector<int>({c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
        << "mode " << c.modeWidth << " wide on an output of " << c.outputWidth << " x "
        << c.outputHeight;
  }
}

TEST(LetterboxTest, ThePictureNeverLeavesTheOutputAndIsAlwaysFourToThree) {
  for (int w = 100; w <= 4000; w += 37) {
    for (int h = 100; h <= 2500; h += 41) {
      const Placement p = FitPicture(w, h, 640);
      ASSERT_GE(p.x, 0) << w << " x " << h;
      ASSERT_GE(p.y, 0) << w << " x " << h;
      ASSERT_LE(p.x + p.width, w) << w << " x " << h;
      ASSERT_LE(p.y + p.height, h) << w << " x " << h;
      ASSERT_LE(std::abs(p.width * 3 - p.height * 4), 4) << w << " x " << h;
      // Centred: the bars on opposite sides differ by at most one pixel.
      ASSERT_LE(std::abs((w - p.x - p.width) - p.x), 1) << w << " x " << h;
      ASSERT_LE(std::abs((h - p.y - p.height) - p.y), 1) << w << " x " << h;
    }
  }
}

TEST(LetterboxTest, NothingFitsAnEmptyOutput) {
  const Placement p = FitPicture(0, 480, 640);
  EXPECT_EQ(p.width, 0);
  EXPECT_EQ(p.height, 0);
}

// A source whose every pixel names its own column and row.
std::vector<std::uint32_t> NumberedPicture(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[y * width + x] = static_cast<std::uint32_t>(y << 12 | x);
  }
  return pixels;
}

TEST(PictureScalerTest, AWholeNumberScaleGivesSquareBlocksOfEachPixel) {
  const int sw = 64, sh = 48, scale = 3;
  const std::vector<std::uint32_t> source = NumberedPicture(sw, sh);
  const int dw = sw * scale + 10, dh = sh * scale + 6;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh, 0xDEADBEEF);
  const Placement p{5, 3, sw * scale, sh * scale};
  hosts::sdl::ScaleNearest(source.data(), sw, sh, p, out.data(), dw);
  for (int y = 0; y < dh; ++y) {
    for (int x = 0; x < dw; ++x) {
      const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
      const std::uint32_t expected =
          inside ? source[((y - p.y) / scale) * sw + (x - p.x) / scale] : 0xDEADBEEF;
      ASSERT_EQ(out[y * dw + x], expected) << "output (" << x << ", " << y << ")";
    }
  }
}

TEST(PictureScalerTest, AnyScaleShowsTheSourcePixelUnderEachOutputPixelsCentre) {
  const int sw = 640, sh = 400;  // 640 x 400 stretched to 4:3 at a non-whole scale
  const std::vector<std::uint32_t> source = NumberedPicture(sw, sh);
  const Placement p{0, 0, 900, 675};
  std::vector<std::uint32_t> out(static_cast<std::size_t>(p.width) * p.height);
  hosts::sdl::ScaleNearest(source.data(), sw, sh, p, out.data(), p.width);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const int sx = static_cast<int>((x + 0.5) * sw / p.width);
      const int sy = static_cast<int>((y + 0.5) * sh / p.height);
      ASSERT_EQ(out[y * p.width + x], source[sy * sw + sx]) << "output (" << x << ", " << y << ")";
    }
  }
}

// An indexed picture: every pixel's index from its place and a seed.
std::vector<std::uint8_t> IndexedPicture(int width, int height, unsigned seed) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = static_cast<std::uint8_t>((i * 2654435761u + seed) >> 13);
  }
  return pixels;
}

// A lookup in which every index has a colour of its own.
hosts::ColourLookup TestLookup() {
  hosts::ColourLookup lookup;
  for (int i = 0; i < 256; ++i) lookup[i] = static_cast<std::uint32_t>(i) * 0x010101u ^ 0x5A3C00u;
  return lookup;
}

std::string Scaling(int sw, int sh, const Placement& p) {
  return std::to_string(sw) + " x " + std::to_string(sh) + " to " + std::to_string(p.width) +
         " x " + std::to_string(p.height);
}

// What ScaleNearest makes of an indexed picture through a lookup.
std::vector<std::uint32_t> ScaledThrough(const hosts::ColourLookup& lookup,
                                         const std::vector<std::uint8_t>& picture, int sw, int sh,
                                         const Placement& p, int dw, int dh) {
  std::vector<std::uint32_t> converted(picture.size());
  for (std::size_t i = 0; i < picture.size(); ++i) converted[i] = lookup[picture[i]];
  std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh, 0xDEADBEEF);
  hosts::sdl::ScaleNearest(converted.data(), sw, sh, p, out.data(), dw);
  return out;
}

// Converting row by row on the way gives what converting the whole picture first gives.
TEST(PictureScalerTest, AnIndexedPictureScalesAsItsConversionDoes) {
  struct Case {
    int sw, sh;
    Placement p;
  } const cases[] = {
      {64, 48, {0, 0, 64, 48}},      {64, 48, {3, 0, 128, 96}},  {64, 48, {5, 3, 192, 144}},
      {64, 48, {1, 1, 256, 192}},    {64, 48, {2, 2, 320, 240}}, {640, 400, {7, 2, 900, 675}},
      {640, 480, {0, 75, 600, 450}}, {64, 48, {0, 0, 40, 30}},   {64, 48, {5, 4, 64, 48}},
  };
  const hosts::ColourLookup lookup = TestLookup();
  for (const Case& c : cases) {
    SCOPED_TRACE(Scaling(c.sw, c.sh, c.p));
    const int dw = c.p.x + c.p.width + 3, dh = c.p.y + c.p.height + 2;
    const std::vector<std::uint8_t> picture = IndexedPicture(c.sw, c.sh, 5);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh, 0xDEADBEEF);
    hosts::sdl::ScaleIndexed(picture.data(), lookup, c.sw, c.sh, c.p, out.data(), dw);
    EXPECT_EQ(out, ScaledThrough(lookup, picture, c.sw, c.sh, c.p, dw, dh));
  }
}

// Drawing the differences from the shown picture within the changed rows and columns gives
// what ScaleNearest gives of the new picture there, leaves the rest of the output as it was,
// keeps the shown picture up to date in exactly those places, and the rectangles returned
// hold every output pixel that changed.
TEST(PictureScalerTest, DrawingDifferencesGivesTheNewPictureWhereTheChangesAreAndSaysWhere) {
  struct Case {
    int sw, sh;
    Placement p;
    std::vector<int> changed;  // source rows
    hosts::Span columns;
    int everyNth;  // one pixel in this many differs from the shown picture (0: none)
  } const cases[] = {
      {64, 48, {5, 3, 192, 144}, {0, 1, 2, 20, 47}, {0, 64}, 7},
      {64, 48, {5, 3, 192, 144}, {10, 11, 12}, {13, 17}, 3},
      {640, 400, {7, 2, 900, 675}, {0, 199, 200, 399}, {161, 149}, 11},
      {640, 480, {0, 0, 640, 480}, {282, 283, 348}, {128, 256}, 5},
      {640, 480, {0, 0, 640, 480}, {}, {0, 640}, 5},
      {640, 480, {0, 0, 640, 480}, {100, 101}, {0, 640}, 0},
      {640, 480, {80, 0, 1280, 960}, {282, 283, 284, 300, 348}, {128, 384}, 40},
      {640, 480, {0, 75, 600, 450}, {0, 1, 2, 3, 4, 5, 240, 479}, {0, 640}, 2},
      {64, 48, {3, 0, 128, 96}, {5, 6, 40}, {7, 43}, 1},
      {64, 48, {1, 1, 256, 192}, {0, 47}, {0, 64}, 9},
      {64, 48, {2, 2, 320, 240}, {9}, {3, 58}, 4},
      {64, 48, {0, 0, 40, 30}, {0, 1, 2, 3, 30, 31, 32, 47}, {0, 64}, 2},
  };
  const hosts::ColourLookup lookup = TestLookup();
  for (const Case& c : cases) {
    SCOPED_TRACE(Scaling(c.sw, c.sh, c.p));
    const int dw = c.p.x + c.p.width + 3, dh = c.p.y + c.p.height + 2;
    const std::vector<std::uint8_t> before = IndexedPicture(c.sw, c.sh, 1);
    std::vector<std::uint8_t> now = before;
    if (c.everyNth > 0) {
      // Runs of changes and lone ones, everywhere: outside the changed rows and columns too.
      const std::vector<std::uint8_t> other = IndexedPicture(c.sw, c.sh, 99);
      for (std::size_t i = 0; i < now.size(); ++i) {
        if (other[i] % c.everyNth == 0) now[i] = static_cast<std::uint8_t>(before[i] + 1);
      }
    }
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(c.sh), 0);
    for (const int r : c.changed) rows[r] = 1;
    const auto marked = [&](int x, int y) {
      return rows[y] != 0 && x >= c.columns.first && x < c.columns.first + c.columns.count;
    };
    // The new picture where it is marked, the old one elsewhere.
    std::vector<std::uint8_t> wanted = before;
    for (int y = 0; y < c.sh; ++y) {
      for (int x = 0; x < c.sw; ++x) {
        if (marked(x, y)) wanted[y * c.sw + x] = now[y * c.sw + x];
      }
    }
    std::vector<std::uint32_t> out = ScaledThrough(lookup, before, c.sw, c.sh, c.p, dw, dh);
    const std::vector<std::uint32_t> old = out;
    const std::vector<std::uint32_t> expected =
        ScaledThrough(lookup, wanted, c.sw, c.sh, c.p, dw, dh);
    std::vector<std::uint8_t> shown = before;
    std::vector<hosts::Rect> drawn;
    hosts::sdl::ScaleDifferences(now.data(), shown.data(), lookup, c.sw, c.sh, c.p, out.data(), dw,
                                 rows.data(), c.columns, drawn);
    EXPECT_EQ(shown, wanted) << "the shown picture";
    std::vector<bool> inDrawn(out.size(), false);
    for (const hosts::Rect& r : drawn) {
      ASSERT_GE(r.x, c.p.x);
      ASSERT_GE(r.y, c.p.y);
      ASSERT_LE(r.x + r.width, c.p.x + c.p.width);
      ASSERT_LE(r.y + r.height, c.p.y + c.p.height);
      for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) inDrawn[y * dw + x] = true;
      }
    }
    int changedPixels = 0;
    for (int y = 0; y < dh; ++y) {
      for (int x = 0; x < dw; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * dw + x;
        ASSERT_EQ(out[i], expected[i]) << "output (" << x << ", " << y << ")";
        if (out[i] == old[i]) continue;
        ++changedPixels;
        ASSERT_TRUE(inDrawn[i]) << "output (" << x << ", " << y << ") changed outside the rects";
      }
    }
    if (changedPixels == 0) {
      EXPECT_TRUE(drawn.empty()) << "rectangles with nothing changed";
    }
    // Rows that follow each other are sent as one rectangle.
    for (std::size_t i = 1; i < drawn.size(); ++i) {
      EXPECT_GT(drawn[i].y, drawn[i - 1].y + drawn[i - 1].height) << "rectangle " << i;
    }
  }
}

// A tap at a window pixel lands on the screen pixel drawn there: 1x, 2x with bars, and the
// non-whole scales of a window smaller than the screen.
struct TapCase {
  int windowWidth, windowHeight, tapX, tapY;
  bool onPicture;
  int screenX, screenY;
};

const std::vector<TapCase> kTapCases = {
    {640, 480, 0, 0, true, 0, 0},
    {640, 480, 639, 479, true, 639, 479},
    {640, 480, 321, 241, true, 321, 241},
    {1280, 960, 1, 1, true, 0, 0},
    {1280, 960, 2, 3, true, 1, 1},
    {1280, 960, 1279, 959, true, 639, 479},
    {1600, 1000, 159, 500, false, 0, 0},  // the bar left of the picture
    {1600, 1000, 160, 20, true, 0, 0},
    {1600, 1000, 800, 500, true, 320, 240},
    {1600, 1000, 1439, 979, true, 639, 479},
    {1600, 1000, 1440, 500, false, 0, 0},
    {1600, 1000, 800, 19, false, 0, 0},
    {400, 300, 0, 0, true, 0, 0},
    {400, 300, 200, 150, true, 320, 240},
    {400, 300, 399, 299, true, 639, 479},
    {600, 600, 300, 74, false, 0, 0},
    {600, 600, 300, 75, true, 320, 0},
    {600, 600, 599, 524, true, 639, 479},
};

TEST(LetterboxTest, ATapLandsOnTheScreenPixelDrawnUnderIt) {
  for (const TapCase& c : kTapCases) {
    const Placement p = FitPicture(c.windowWidth, c.windowHeight, 640);
    const auto point = hosts::ScreenPointUnder(p, 640, 480, c.tapX, c.tapY);
    ASSERT_EQ(point.has_value(), c.onPicture) << "tap (" << c.tapX << ", " << c.tapY << ") on "
                                              << c.windowWidth << " x " << c.windowHeight;
    if (!point) continue;
    EXPECT_EQ(std::vector<int>({point->x, point->y}), std::vector<int>({c.screenX, c.screenY}))
        << "tap (" << c.tapX << ", " << c.tapY << ") on " << c.windowWidth << " x "
        << c.windowHeight;
  }
}

TEST(LetterboxTest, EveryWindowPixelMapsBackToThePixelTheScalerDrewThere) {
  const int sw = 640, sh = 480;
  const std::vector<std::uint32_t> source = NumberedPicture(sw, sh);
  for (const auto& [w, h] :
       {std::pair{640, 480}, std::pair{1280, 1024}, std::pair{500, 420}, std::pair{1000, 700}}) {
    const Placement p = FitPicture(w, h, sw);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, 0xFFFFFFFF);
    hosts::sdl::ScaleNearest(source.data(), sw, sh, p, out.data(), w);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const auto point = hosts::ScreenPointUnder(p, sw, sh, x, y);
        const std::uint32_t drawn = out[static_cast<std::size_t>(y) * w + x];
        if (!point) {
          ASSERT_EQ(drawn, 0xFFFFFFFFu) << w << " x " << h << " at (" << x << ", " << y << ")";
          continue;
        }
        ASSERT_EQ(drawn, source[static_cast<std::size_t>(point->y) * sw + point->x])
            << w << " x " << h << " at (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
