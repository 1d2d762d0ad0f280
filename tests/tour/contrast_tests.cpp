// Contrast ratios as WCAG 2 computes them, against figures published for web colours
// (black on white 21:1, #757575 on white 4.6:1, blue on black 2.44:1).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/contrast.hpp"

namespace {

struct RatioCase {
  std::uint8_t a[3];
  std::uint8_t b[3];
  double ratio;
  double within;
};

// DAC levels: 63 is 255; 29 is 0x75 (117) as the monitor shows it.
const std::vector<RatioCase> kCases = {
    {{0, 0, 0}, {63, 63, 63}, 21.0, 0.005},  {{63, 63, 63}, {0, 0, 0}, 21.0, 0.005},
    {{29, 29, 29}, {63, 63, 63}, 4.6, 0.01}, {{0, 0, 63}, {0, 0, 0}, 2.44, 0.005},
    {{20, 40, 60}, {20, 40, 60}, 1.0, 0.0},
};

TEST(ContrastTest, RatiosAreThoseWcagGivesForTheColoursTheMonitorShows) {
  for (const RatioCase& c : kCases) {
    EXPECT_NEAR(tour::ContrastRatio(c.a, c.b), c.ratio, c.within)
        << int(c.a[0]) << "," << int(c.a[1]) << "," << int(c.a[2]) << " on " << int(c.b[0]) << ","
        << int(c.b[1]) << "," << int(c.b[2]);
  }
}

}  // namespace
