// Fitting images to the screen: where cover crops, contain letterboxes and stretch stretches,
// read from pictures of coloured bands; transparency over black.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "authoring/image_reader.hpp"
#include "authoring/screen_fit.hpp"

namespace {

using authoring::Fit;

enum Band { kBlack, kRed, kBlue };

struct Probe {
  int x, y;
  Band band;
};

struct FitCase {
  const char* input;  // wide.png: 1200 x 600, red outer quarters, blue middle; tall.png: turned
  Fit fit;
  std::vector<Probe> probes;
};

bool Looks(const std::vector<std::uint8_t>& rgb, int x, int y, Band band) {
  const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * 640 + x) * 3];
  auto near = [](int v, int want) { return std::abs(v - want) <= 4; };
  switch (band) {
    case kBlack:
      return p[0] == 0 && p[1] == 0 && p[2] == 0;
    case kRed:
      return near(p[0], 230) && near(p[1], 20) && near(p[2], 20);
    case kBlue:
      return near(p[0], 20) && near(p[1], 20) && near(p[2], 230);
  }
  return false;
}

TEST(ScreenFitTest, CoverCropsContainLetterboxesStretchStretches) {
  const FitCase cases[] = {
      // 1200 x 600 cropped to its middle 800 x 600: red to column 80, from 560.
      {"wide.png",
       Fit::Cover,
       {{2, 240, kRed},
        {76, 5, kRed},
        {84, 240, kBlue},
        {555, 470, kBlue},
        {564, 240, kRed},
        {637, 477, kRed}}},
      // Scaled to 640 x 320 between two black bars of 80 rows.
      {"wide.png",
       Fit::Contain,
       {{320, 78, kBlack},
        {320, 82, kBlue},
        {10, 84, kRed},
        {160 - 4, 240, kRed},
        {160 + 4, 240, kBlue},
        {320, 397, kBlue},
        {320, 401, kBlack},
        {5, 479, kBlack}}},
      // Red quarters of the screen's width.
      {"wide.png",
       Fit::Stretch,
       {{156, 0, kRed}, {164, 479, kBlue}, {476, 240, kBlue}, {484, 240, kRed}}},
      // 600 x 1200 cropped to rows 375 to 824, all blue.
      {"tall.png",
       Fit::Cover,
       {{0, 0, kBlue}, {639, 0, kBlue}, {320, 240, kBlue}, {0, 479, kBlue}, {639, 479, kBlue}}},
      // Scaled to 240 x 480 between black bars of 200 columns.
      {"tall.png",
       Fit::Contain,
       {{198, 240, kBlack},
        {202, 240, kBlue},
        {320, 2, kRed},
        {320, 116, kRed},
        {320, 124, kBlue},
        {437, 240, kBlue},
        {441, 240, kBlack}}},
  };
  for (const FitCase& c : cases) {
    std::string error;
    const auto image =
        authoring::ReadImage(std::string(AUTHORING_INPUTS_DIR) + "/" + c.input, error);
    ASSERT_TRUE(image) << error;
    const std::vector<std::uint8_t> rgb = authoring::FitToScreen(*image, c.fit);
    ASSERT_EQ(rgb.size(), 640u * 480u * 3u);
    for (const Probe& p : c.probes) {
      const std::uint8_t* px = &rgb[(static_cast<std::size_t>(p.y) * 640 + p.x) * 3];
      EXPECT_TRUE(Looks(rgb, p.x, p.y, p.band))
          << c.input << " fit " << static_cast<int>(c.fit) << " at (" << p.x << ", " << p.y
          << ") wants band " << p.band << ", is (" << int(px[0]) << ", " << int(px[1]) << ", "
          << int(px[2]) << ")";
    }
  }
}

TEST(ScreenFitTest, OnePixelFillsTheScreenAndTransparencyEndsOverBlack) {
  // Square: cover and stretch fill the screen with it, contain the middle 480 x 480.
  authoring::SourceImage one{1, 1, 3, {200, 30, 40}};
  for (Fit fit : {Fit::Cover, Fit::Contain, Fit::Stretch}) {
    const auto rgb = authoring::FitToScreen(one, fit);
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * 640 + x) * 3];
        const bool bar = fit == Fit::Contain && (x < 80 || x >= 560);
        const std::array<std::uint8_t, 3> want =
            bar ? std::array<std::uint8_t, 3>{0, 0, 0} : std::array<std::uint8_t, 3>{200, 30, 40};
        if (p[0] != want[0] || p[1] != want[1] || p[2] != want[2]) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "fit " << static_cast<int>(fit);
  }
  // 4 x 3: opaque white on the left half, fully transparent white on the right.
  authoring::SourceImage half{4, 3, 4, {}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x)
      half.pixels.insert(half.pixels.end(),
                         {255, 255, 255, static_cast<std::uint8_t>(x < 2 ? 255 : 0)});
  }
  const auto rgb = authoring::FitToScreen(half, Fit::Stretch);
  EXPECT_EQ(rgb[(240 * 640 + 10) * 3], 255);
  EXPECT_EQ(rgb[(240 * 640 + 630) * 3], 0);
  // Colour does not bleed from transparent pixels: near the edge it is white or darker gray.
  const std::uint8_t* edge = &rgb[(240 * 640 + 322) * 3];
  EXPECT_EQ(edge[0], edge[1]);
  EXPECT_EQ(edge[1], edge[2]);
}

}  // namespace
