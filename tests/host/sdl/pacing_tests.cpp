// Emulated time against the wall clock: sleeping off a lead, racing through a small lag,
// giving up a large one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/sdl/wall_clock_pace.hpp"

namespace {

using platform::Nanoseconds;
using platform::sdl::kMaxLag;
using platform::sdl::Pace;
using platform::sdl::PaceStep;

constexpr Nanoseconds kMs = 1'000'000;

// One call of PaceStep: the two clocks passed in, then what it must return and leave in the Pace.
struct Step {
  Nanoseconds emulated;
  Nanoseconds wall;
  Nanoseconds sleep;  // expected
  long catchUps;      // expected afterwards
};

// The steps share one Pace, so each depends on the origin and catch-ups left by those before it.
struct PaceCase {
  const char* what;
  std::vector<Step> steps;
};

// Sleep is emulated time since the origin minus wall time since the origin, or 0 when that is
// negative: 10 ms against 2 ms sleeps 8 ms. One nanosecond past kMaxLag counts a catch-up and
// moves the origin to that moment, so the next emulated millisecond sleeps a full 1 ms again.
const std::vector<PaceCase> kPaceCases = {
    {"the first call sets the origin",
     {{5 * kMs, 1000 * kMs, 0, 0}, {6 * kMs, 1000 * kMs, kMs, 0}}},
    {"a guest ahead of the clock waits for it",
     {{0, 0, 0, 0}, {10 * kMs, 2 * kMs, 8 * kMs, 0}, {11 * kMs, 10 * kMs, kMs, 0}}},
    {"a small lag is run off without sleeping and without losing time",
     {{0, 0, 0, 0},
      {1 * kMs, 4 * kMs, 0, 0},
      {5 * kMs, 5 * kMs, 0, 0},
      {6 * kMs, 5 * kMs, kMs, 0}}},
    {"a large lag is given up: emulated time continues from the wall clock",
     {{0, 0, 0, 0},
      {1 * kMs, 1 * kMs + kMaxLag + 1, 0, 1},
      {2 * kMs, 1 * kMs + kMaxLag + 1, kMs, 1},
      {3 * kMs, 2 * kMs + kMaxLag + 1, kMs, 1}}},
    {"a lag of exactly the limit is still run off",
     {{0, 0, 0, 0},
      {1 * kMs, 1 * kMs + kMaxLag, 0, 0},
      {1 * kMs + kMaxLag, 1 * kMs + kMaxLag, 0, 0}}},
};

TEST(WallClockPaceTest, EmulatedTimeFollowsTheWallClock) {
  for (const PaceCase& c : kPaceCases) {
    Pace pace;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      EXPECT_EQ(PaceStep(pace, s.emulated, s.wall), s.sleep) << c.what << ", step " << i;
      EXPECT_EQ(pace.catchUps, s.catchUps) << c.what << ", step " << i;
    }
  }
}

TEST(WallClockPaceTest, ALongRunInStepNeverDriftsOrCatchesUp) {
  Pace pace;
  // A start other than 0 shows that only time since the first call counts.
  Nanoseconds wall = 123 * kMs;
  Nanoseconds slept = 0;
  for (Nanoseconds emulated = 0; emulated <= 60'000 * kMs; emulated += kMs) {
    const Nanoseconds sleep = PaceStep(pace, emulated, wall);
    slept += sleep;
    // Adding the sleep plays the part of really sleeping, so the test runs without waiting.
    wall += sleep + 300'000;  // the guest spends 0.3 ms of host time on each emulated ms
  }
  EXPECT_EQ(pace.catchUps, 0);
  // The first call sleeps 0 and each of the 60,000 after it 1 - 0.3 = 0.7 ms, 42,000 ms in all; a
  // small error per step would add up past the 1 ms tolerance.
  EXPECT_NEAR(static_cast<double>(slept) / kMs, 60'000 * 0.7, 1.0);
}

}  // namespace
