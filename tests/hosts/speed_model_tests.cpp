// The period machine's speed on the headless host: the unpaced loops of the presentation take
// the virtual time they took on the machine the cost model stands for, so a tour's timeline
// is the real host's.
#include <gtest/gtest.h>

#include <string>

#include "kiosk/display/palette.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/presentation/scene_opening.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "pc/clock.hpp"
#include "pc/dos/random.hpp"
#include "support/graphics.hpp"
#include "support/test_machine.hpp"

namespace {

constexpr double kMs = 1e6;
// One display refresh at 60 Hz, and a quarter of a second.
constexpr double kSnowFrameMs = 1000.0 / 60.0;
constexpr double kLineWipeMs = 250.0;

class SpeedModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kiosk_test::PowerOnMachine();
    kiosk_test::StartGraphics();
    pc::SetRandomSeed(1);
  }
  void TearDown() override { presentation::ReleaseFlakes(); }
};

TEST_F(SpeedModelTest, ALineWipeTakesAQuarterOfASecond) {
  const pc::Nanoseconds start = pc::Now();
  presentation::LineWipe();
  const double ms = static_cast<double>(pc::Now() - start) / kMs;
  RecordProperty("virtualMs", std::to_string(ms));
  EXPECT_NEAR(ms, kLineWipeMs, kLineWipeMs * 0.10) << "virtual duration of one line wipe";
}

TEST_F(SpeedModelTest, HundredSnowFramesTakeHundredDisplayRefreshes) {
  presentation::CreateFlakes();
  const pc::Nanoseconds start = pc::Now();
  for (int frame = 0; frame < 100; ++frame) presentation::SnowFrame();
  const double ms = static_cast<double>(pc::Now() - start) / kMs;
  RecordProperty("virtualMs", std::to_string(ms));
  EXPECT_NEAR(ms, 100 * kSnowFrameMs, 100 * kSnowFrameMs * 0.10)
      << "virtual duration of 100 snow frames";
}

}  // namespace
