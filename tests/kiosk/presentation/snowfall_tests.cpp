// The snowfall: Move's limits and wraps, the kinds' shapes, the order of a frame, and that no
// flake pixel ever leaves the face of the snow box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kiosk/display/video_modes.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/dos/dos.hpp"
#include "pc/dos/random.hpp"
#include "support/display_memory.hpp"
#include "support/graphics.hpp"
#include "support/test_machine.hpp"

namespace {

using presentation::Flake;
using presentation::LargeFlake;
using presentation::MediumFlake;
using presentation::SmallFlake;

// Differs from the flake colours 7 and 15 and from the erase colour 5, so an untouched pixel can
// be recognised.
constexpr std::uint8_t kSentinel = 201;

class SnowfallTest : public ::testing::Test {
 protected:
  // Starts graphics without the presentation's set-up, so a test makes its own flakes under a seed
  // it has chosen.
  void SetUp() override {
    kiosk_test::PowerOnMachine();
    kiosk_test::StartGraphics();
    std::memset(kiosk_test::WritableDisplayMemory(), kSentinel, 640 * 480);
  }
  void TearDown() override { presentation::ReleaseFlakes(); }

  static std::uint8_t Pixel(int x, int y) { return pc::video_bios::DisplayMemory()[y * 640 + x]; }
};

// A seed from which Move's two draws, Random(2) then Random(10), give a right drift (first is
// 0) and a left drift (second is 0) as asked. Found by trying seeds on the kiosk's own
// generator, so nothing about it is stood in for.
std::uint32_t SeedFor(bool right, bool left) {
  // The draws are made in Move's order. The search leaves the generator two draws past the seed it
  // returns, so a caller has to set that seed again before using it.
  for (std::uint32_t seed = 1;; ++seed) {
    pc::SetRandomSeed(seed);
    const bool r = pc::Random(2) == 0;
    const bool l = pc::Random(10) == 0;
    if (r == right && l == left) return seed;
  }
}

struct MoveCase {
  const char* what;
  std::uint8_t speed;
  std::int16_t x, y;
  bool right, left;
  std::int16_t wantX, wantY;
};

// Together the rows pin down where each limit is tested. The right edge is judged before the step:
// 467 + 1 wraps to 165, while 466 + 2 = 468 stays. The left edge is judged after it: 167 - 2 = 165
// goes to 302, while 168 - 2 = 166 stays. At the bottom 345 itself is allowed, but 344 + 2 is not.
// The right drift comes before the left one, as 467 going to 165, then 162, then 302 shows.
constexpr MoveCase kMoveCases[] = {
    {"Y at 345 goes back to the top", 1, 300, 345, false, false, 300, 285},
    {"medium at Y 344 passes 345 and goes back", 2, 300, 344, false, false, 300, 285},
    {"small at Y 344 reaches 345 and stays", 1, 300, 344, false, false, 300, 345},
    {"large at Y 342 reaches 345", 3, 300, 342, false, false, 300, 345},
    {"Y compared unsigned: -1 is past the bottom", 1, 300, -1, false, false, 300, 285},
    {"small at X 467 drifting right wraps", 1, 467, 300, true, false, 165, 301},
    {"large at X 467 drifting right wraps", 3, 467, 300, true, false, 165, 303},
    {"medium at X 466 drifting right stays inside", 2, 466, 300, true, false, 468, 302},
    {"medium at X 167 drifting left leaves on the left", 2, 167, 300, false, true, 302, 302},
    {"medium at X 168 drifting left", 2, 168, 300, false, true, 166, 302},
    {"small at X 166 drifting left leaves", 1, 166, 300, false, true, 302, 301},
    {"large at X 169 drifting left", 3, 169, 300, false, true, 166, 303},
    {"left and right in one move cancel out", 2, 300, 300, true, true, 300, 302},
    {"wrap right then leave left in one move", 3, 467, 300, true, true, 302, 303},
    {"no drift at all", 3, 200, 290, false, false, 200, 293},
};

TEST_F(SnowfallTest, MoveKeepsItsLimitsAndWraps) {
  for (const MoveCase& c : kMoveCases) {
    SmallFlake flake;
    flake.X = c.x;
    flake.Y = c.y;
    // The constructor draws from the same generator, so the seed is set after the flake is built.
    // Set earlier, it would be spent on the starting position.
    pc::SetRandomSeed(SeedFor(c.right, c.left));
    flake.Move(c.speed);
    EXPECT_EQ(flake.X, c.wantX) << c.what << " (X)";
    EXPECT_EQ(flake.Y, c.wantY) << c.what << " (Y)";
  }
}

// The generator's state after Move is compared with its state after the two draws alone. A draw
// added, dropped or made with a side effect on the seed shows up here, and would also shift every
// later flake in a frame.
TEST_F(SnowfallTest, MoveDrawsExactlyTwoRandomNumbers) {
  for (std::uint32_t seed : {1u, 77u, 123456789u}) {
    SmallFlake flake;
    flake.X = 300;
    flake.Y = 300;
    pc::SetRandomSeed(seed);
    flake.Move(1);
    const std::uint32_t after = pc::RandomSeed();
    pc::SetRandomSeed(seed);
    pc::Random(2);
    pc::Random(10);
    EXPECT_EQ(after, pc::RandomSeed()) << "seed " << seed;
  }
}

// The two draws have different ranges, 302 for X and 60 for Y, so making them in the other order
// would not give the same position.
TEST_F(SnowfallTest, ConstructorDrawsXThenY) {
  pc::SetRandomSeed(4242);
  const int wantX = 166 + pc::Random(302);
  const int wantY = 285 + pc::Random(60);
  pc::SetRandomSeed(4242);
  MediumFlake flake;
  EXPECT_EQ(flake.X, wantX);
  EXPECT_EQ(flake.Y, wantY);
}

// The pixels are offsets from the flake's X and Y. make is a plain function pointer, so the
// lambdas capture nothing and cast their result to Flake*.
struct ShapeCase {
  const char* kind;
  Flake* (*make)();
  std::uint8_t colour;
  std::vector<std::pair<int, int>> pixels;
};

TEST_F(SnowfallTest, EachKindPaintsItsShapeAndErasesIt) {
  const ShapeCase cases[] = {
      {"small", [] { return static_cast<Flake*>(new SmallFlake); }, 7, {{0, 0}}},
      {"medium", [] { return static_cast<Flake*>(new MediumFlake); }, 15, {{0, 0}, {1, 0}, {0, 1}}},
      {"large",
       [] { return static_cast<Flake*>(new LargeFlake); },
       15,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 1}, {0, 2}}},
  };
  for (const ShapeCase& c : cases) {
    std::memset(kiosk_test::WritableDisplayMemory(), kSentinel, 640 * 480);
    Flake* flake = c.make();
    flake->X = 300;
    flake->Y = 300;
    flake->Draw();
    // Counting over an 11 x 11 square around the flake catches pixels that should not be there.
    // The list of offsets alone would show just the missing ones.
    int painted = 0;
    for (int y = 295; y < 306; ++y) {
      for (int x = 295; x < 306; ++x) {
        if (Pixel(x, y) != kSentinel) ++painted;
      }
    }
    EXPECT_EQ(painted, static_cast<int>(c.pixels.size())) << c.kind << " flake's pixel count";
    for (auto [dx, dy] : c.pixels) {
      EXPECT_EQ(Pixel(300 + dx, 300 + dy), c.colour)
          << c.kind << " flake at (" << 300 + dx << ", " << 300 + dy << ")";
    }
    // Erasing paints the box's face colour over the shape and does not bring back what was there
    // before, so the sentinel is not expected.
    flake->Erase();
    for (auto [dx, dy] : c.pixels) {
      EXPECT_EQ(Pixel(300 + dx, 300 + dy), presentation::SnowEraseColour)
          << c.kind << " flake erased at (" << 300 + dx << ", " << 300 + dy << ")";
    }
    delete flake;
  }
}

TEST_F(SnowfallTest, CreateFlakesMakesThreeHundredInOrder) {
  const std::size_t heapBefore = pc::dos::HeapFree();
  pc::SetRandomSeed(99);
  presentation::CreateFlakes();
  EXPECT_LT(pc::dos::HeapFree(), heapBefore) << "flakes live on the DOS heap";
  // The same seed is replayed to predict each position. expectNext uses up two draws a call, so
  // the loops must follow the order of creation: 150 small, 100 medium, 50 large.
  pc::SetRandomSeed(99);
  auto expectNext = [](const Flake* flake, const char* kind, int number) {
    const int wantX = 166 + pc::Random(302);
    const int wantY = 285 + pc::Random(60);
    EXPECT_EQ(flake->X, wantX) << kind << " flake " << number;
    EXPECT_EQ(flake->Y, wantY) << kind << " flake " << number;
  };
  for (int i = 0; i < 150; ++i) {
    ASSERT_NE(dynamic_cast<SmallFlake*>(presentation::SmallFlakes[i]), nullptr);
    expectNext(presentation::SmallFlakes[i], "small", i + 1);
  }
  for (int i = 0; i < 100; ++i) {
    ASSERT_NE(dynamic_cast<MediumFlake*>(presentation::MediumFlakes[i]), nullptr);
    expectNext(presentation::MediumFlakes[i], "medium", i + 1);
  }
  for (int i = 0; i < 50; ++i) {
    ASSERT_NE(dynamic_cast<LargeFlake*>(presentation::LargeFlakes[i]), nullptr);
    expectNext(presentation::LargeFlakes[i], "large", i + 1);
  }
  EXPECT_EQ(pc::video_bios::DisplayMemory()[300 * 640 + 300], kSentinel)
      << "flakes are not drawn when they are made";
}

// One spare flake replays the frame from the positions and seed noted beforehand. Since a move
// uses up two draws, a frame that visits the flakes in another order gives them other drifts and
// the positions stop matching.
TEST_F(SnowfallTest, FrameMovesSmallThenMediumThenLargeAtTheirSpeeds) {
  pc::SetRandomSeed(7);
  presentation::CreateFlakes();
  struct Before {
    Flake* flake;
    std::int16_t x, y;
    std::uint8_t speed;
  };
  std::vector<Before> before;
  for (Flake* f : presentation::SmallFlakes) before.push_back({f, f->X, f->Y, 1});
  for (Flake* f : presentation::MediumFlakes) before.push_back({f, f->X, f->Y, 2});
  for (Flake* f : presentation::LargeFlakes) before.push_back({f, f->X, f->Y, 3});
  const std::uint32_t seed = pc::RandomSeed();
  presentation::SnowFrame();
  pc::SetRandomSeed(seed);
  SmallFlake replay;
  // Building replay has drawn two numbers, so the seed is set again before the first move.
  pc::SetRandomSeed(seed);
  for (std::size_t i = 0; i < before.size(); ++i) {
    replay.X = before[i].x;
    replay.Y = before[i].y;
    replay.Move(before[i].speed);
    ASSERT_EQ(before[i].flake->X, replay.X) << "flake " << i << " of the frame";
    ASSERT_EQ(before[i].flake->Y, replay.Y) << "flake " << i << " of the frame";
  }
}

// The edges follow from Move's limits and the large flake's shape. X gets as low as 165 and the
// flake paints one pixel to its left, giving 164. X gets as high as 466 + 3 = 469 and it paints
// one to the right, giving 470. Y ends at 345 and the shape reaches two rows lower, giving 347.
TEST_F(SnowfallTest, NoFlakePixelLeavesTheFaceOfTheSnowBox) {
  pc::SetRandomSeed(2024);
  presentation::CreateFlakes();
  constexpr int kFrames = 3000;
  for (int frame = 0; frame < kFrames; ++frame) presentation::SnowFrame();
  // Every pixel a flake ever painted keeps a flake or erase colour, so one look at the end
  // finds any stray pixel of any frame.
  int minX = 640, maxX = -1, minY = 480, maxY = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint8_t p = Pixel(x, y);
      if (p == kSentinel) continue;
      ASSERT_TRUE(p == 5 || p == 7 || p == 15)
          << "colour " << int(p) << " at (" << x << ", " << y << ")";
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // Over this many frames the flakes reach every edge of the face, and not one pixel beyond.
  EXPECT_EQ(minX, 164);
  EXPECT_EQ(maxX, 470);
  EXPECT_EQ(minY, 285);
  EXPECT_EQ(maxY, 347);
}

// The heap is cut to what is already in use plus room for 100 small flakes, so making the first
// 150 must run out. gtest runs the statement in a child process, and the smaller heap does not
// reach the other tests.
TEST_F(SnowfallTest, AnExhaustedHeapEndsTheProgramWith203) {
  EXPECT_EXIT(
      {
        pc::dos::SetHeapSize(pc::dos::kDefaultHeapSize - pc::dos::HeapFree() +
                             100 * sizeof(SmallFlake));
        presentation::CreateFlakes();
      },
      ::testing::ExitedWithCode(203), "Runtime error 203");
}

}  // namespace
