// Emulated time against the wall clock: sleeping off a lead, racing through a small lag,
// giving up a large one; and the boot, which is not paced, and where it ends.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "hosts/common/wall_clock_pace.hpp"

namespace {

using hosts::kMaxLag;
using hosts::Pace;
using hosts::PaceStep;
using pc::Nanoseconds;

constexpr Nanoseconds kMs = 1'000'000;

struct Step {
  Nanoseconds emulated;
  Nanoseconds wall;
  Nanoseconds sleep;  // expected
  long catchUps;      // expected afterwards
};

struct PaceCase {
  const char* what;
  std::vector<Step> steps;
};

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
  Nanoseconds wall = 123 * kMs;
  Nanoseconds slept = 0;
  for (Nanoseconds emulated = 0; emulated <= 60'000 * kMs; emulated += kMs) {
    const Nanoseconds sleep = PaceStep(pace, emulated, wall);
    slept += sleep;
    wall += sleep + 300'000;  // the guest spends 0.3 ms of host time on each emulated ms
  }
  EXPECT_EQ(pace.catchUps, 0);
  EXPECT_NEAR(static_cast<double>(slept) / kMs, 60'000 * 0.7, 1.0);
}

// A software renderer under load may take several milliseconds to present a frame. That
// cost comes back as a short lag once a frame; it must be made up, not given up each time,
// or the kiosk runs slow by the share of time spent presenting.
TEST(WallClockPaceTest, TheCostOfPresentingFramesIsMadeUpNotLost) {
  constexpr Nanoseconds kFrame = 16'666'667;
  for (const Nanoseconds presentCost : {2 * kMs, 6 * kMs, 12 * kMs}) {
    Pace pace;
    const Nanoseconds wallStart = 5 * kMs;
    Nanoseconds wall = wallStart;
    Nanoseconds nextFrame = 0;
    constexpr Nanoseconds kRun = 10'000 * kMs;
    for (Nanoseconds emulated = 0; emulated <= kRun; emulated += kMs) {
      wall += PaceStep(pace, emulated, wall) + 200'000;  // 0.2 ms of guest work per slice
      if (emulated >= nextFrame) {
        wall += presentCost;
        nextFrame += kFrame;
      }
    }
    EXPECT_EQ(pace.catchUps, 0) << "presenting in " << presentCost / kMs << " ms";
    // The last slice's own work and present may still be outstanding at the end.
    EXPECT_NEAR(static_cast<double>(wall - wallStart - kRun) / kMs, 0.0,
                static_cast<double>(presentCost + kMs) / kMs)
        << "presenting in " << presentCost / kMs << " ms";
  }
}

namespace ev = events;

// Each step is something the guest does; the boot must end at the step marked, and only there.
struct BootStep {
  const char* what;
  std::function<bool(hosts::Boot&)> happen;
};
const auto kBlanked = [](bool on) {
  return BootStep{on ? "display blanked" : "display shown",
                  [on](hosts::Boot& b) { return b.Observe(ev::DisplayBlanked{on}, on); }};
};
const auto kLoaded = [](bool blanked) {
  return BootStep{
      blanked ? "picture loaded, blanked" : "picture loaded, shown",
      [blanked](hosts::Boot& b) { return b.Observe(ev::PictureOpened{"SEA.PCX"}, blanked); }};
};
const BootStep kMissing{"picture missing, blanked", [](hosts::Boot& b) {
                          return b.Observe(ev::PictureFailed{"SEA.PCX"}, true);
                        }};
const BootStep kModeSet{"mode set",
                        [](hosts::Boot& b) { return b.Observe(ev::BiosModeSet{0x101}, false); }};
const BootStep kKeyWait{"key wait",
                        [](hosts::Boot& b) { return b.Observe(ev::KeyWaitBegins{}, false); }};
const BootStep kTone{"tone", [](hosts::Boot& b) { return b.Sounded(); }};
const auto kAt = [](Nanoseconds at) {
  return BootStep{"time passes", [at](hosts::Boot& b) { return b.At(at); }};
};

struct BootCase {
  const char* what;
  std::vector<BootStep> steps;
  std::size_t endsAt;  // index of the step that ends it
};

TEST(BootTest, EndsWhenTheFirstPictureIsSeenOrTheGuestWaitsOrSounds) {
  const std::vector<BootCase> cases = {
      {"the kiosk's own start: shown after the picture is loaded blanked",
       {kModeSet, kAt(50 * kMs), kBlanked(true), kLoaded(true), kAt(424 * kMs), kBlanked(false),
        kTone, kKeyWait},
       5},
      {"a missing picture, then the display on", {kBlanked(true), kMissing, kBlanked(false)}, 2},
      {"a picture loaded with the display already on", {kModeSet, kLoaded(false)}, 1},
      {"the display on before any picture is still the boot",
       {kModeSet, kBlanked(false), kBlanked(true), kBlanked(false), kKeyWait},
       4},
      {"a tone", {kModeSet, kTone, kKeyWait}, 1},
      {"a second of emulated time", {kAt(999 * kMs), kAt(hosts::kBootLimit), kTone}, 1},
  };
  for (const BootCase& c : cases) {
    hosts::Boot boot;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(c.steps[i].happen(boot), i == c.endsAt)
          << c.what << ", step " << i << " (" << c.steps[i].what << ")";
      EXPECT_EQ(boot.Running(), i < c.endsAt) << c.what << ", step " << i;
    }
  }
}

}  // namespace
