/*
 * Keeps flakes of three kinds in arrays of heap pointers and animates them by repainting their
 * pixels in place. CreateFlakes has to fill the arrays before SnowFrame runs, since SnowFrame
 * calls through every slot, and ReleaseFlakes leaves the slots null. The base class holds the
 * position and its random drift, while each kind supplies its shape and colour through Erase and
 * Draw.
 */
#include "kiosk/presentation/snowfall.hpp"

#include <utility>

#include "kiosk/display/video_modes.hpp"
#include "pc/dos/dos.hpp"
#include "pc/dos/random.hpp"

namespace presentation {

std::array<Flake*, 150> SmallFlakes{};
std::array<Flake*, 100> MediumFlakes{};
std::array<Flake*, 50> LargeFlakes{};

namespace {

struct ShapePixel {
  std::int8_t dx;
  std::int8_t dy;
};

// Shapes relative to the reference pixel, in drawing order.
constexpr std::array<ShapePixel, 1> kSmallShape{{{0, 0}}};
constexpr std::array<ShapePixel, 3> kMediumShape{{
    {0, 0},
    {1, 0},
    {0, 1},
}};
// This is the one shape with a pixel left of its reference: at X 165 it reaches column 164, and at
// Y 345 its lowest pixel is on row 347.
constexpr std::array<ShapePixel, 6> kLargeShape{{
    {0, 0},
    {1, 0},
    {0, 1},
    {1, 1},
    {-1, 1},
    {0, 2},
}};

template <std::size_t N>
void Paint(const Flake& flake, const std::array<ShapePixel, N>& shape, std::uint8_t colour) {
  for (const ShapePixel& pixel : shape) {
    display::PutPixel(static_cast<std::int16_t>(flake.X + pixel.dx),
                      static_cast<std::int16_t>(flake.Y + pixel.dy), colour);
  }
}

}  // namespace

Flake::Flake() {
  X = static_cast<std::int16_t>(166 + pc::Random(302));
  Y = static_cast<std::int16_t>(285 + pc::Random(60));
}

void* Flake::operator new(std::size_t size) {
  void* block = pc::dos::Allocate(size);
  if (block == nullptr) pc::dos::RunTimeError(pc::dos::kErrorHeapOverflow);
  return block;
}

// The virtual destructor makes size that of the actual kind, even when deleting through a Flake
// pointer.
void Flake::operator delete(void* block, std::size_t size) {
  pc::dos::Free(block, size);
}

void Flake::Move(std::uint8_t speed) {
  // The comparisons are on the coordinates as unsigned 16-bit values.
  auto y = static_cast<std::uint16_t>(Y);
  if (y >= FlakeBottom) {
    y = FlakeTop;
  } else {
    y = static_cast<std::uint16_t>(y + speed);
  }
  // A step can jump past the bottom: at speed 2, 344 becomes 346 and wraps to 285.
  if (y > FlakeBottom) y = FlakeTop;
  Y = static_cast<std::int16_t>(y);

  if (pc::Random(2) == 0) {
    const auto x = static_cast<std::uint16_t>(X);
    X = x >= FlakeRight ? static_cast<std::int16_t>(FlakeLeft)
                        : static_cast<std::int16_t>(x + speed);
  }
  if (pc::Random(10) == 0) {
    // Reads the X that the right drift may just have changed, so both can apply in one frame: at
    // speed 3, 300 goes to 303 and back.
    const auto x = static_cast<std::uint16_t>(X);
    X = x <= FlakeLeft + speed ? static_cast<std::int16_t>(FlakeLeftWrap)
                               : static_cast<std::int16_t>(x - speed);
  }
}

void SmallFlake::Erase() {
  Paint(*this, kSmallShape, SnowEraseColour);
}
void SmallFlake::Draw() {
  Paint(*this, kSmallShape, SmallFlakeColour);
}
void MediumFlake::Erase() {
  Paint(*this, kMediumShape, SnowEraseColour);
}
void MediumFlake::Draw() {
  Paint(*this, kMediumShape, MediumFlakeColour);
}
void LargeFlake::Erase() {
  Paint(*this, kLargeShape, SnowEraseColour);
}
void LargeFlake::Draw() {
  Paint(*this, kLargeShape, LargeFlakeColour);
}

void CreateFlakes() {
  ReleaseFlakes();
  for (Flake*& flake : SmallFlakes) flake = new SmallFlake;
  for (Flake*& flake : MediumFlakes) flake = new MediumFlake;
  for (Flake*& flake : LargeFlakes) flake = new LargeFlake;
}

void ReleaseFlakes() {
  // Deleting null does nothing, so slots that were never filled or are already released pass
  // through.
  for (Flake*& flake : SmallFlakes) delete std::exchange(flake, nullptr);
  for (Flake*& flake : MediumFlakes) delete std::exchange(flake, nullptr);
  for (Flake*& flake : LargeFlakes) delete std::exchange(flake, nullptr);
}

void SnowFrame() {
  for (Flake* flake : SmallFlakes) {
    // Erase has to come before Move, which overwrites the only record of where the flake was
    // painted.
    flake->Erase();
    flake->Move(SmallFlakeSpeed);
    flake->Draw();
  }
  for (Flake* flake : MediumFlakes) {
    flake->Erase();
    flake->Move(MediumFlakeSpeed);
    flake->Draw();
  }
  for (Flake* flake : LargeFlakes) {
    flake->Erase();
    flake->Move(LargeFlakeSpeed);
    flake->Draw();
  }
}

}  // namespace presentation
