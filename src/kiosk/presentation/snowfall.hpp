// The snowfall in the main menu's snow box: 300 flakes of three kinds, each erased, moved
// and drawn again on every frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace presentation {

// Where Move keeps a flake's reference pixel; every shape pixel then lies on the face of
// SnowBox (columns 164 to 470, rows 285 to 347).
inline constexpr std::uint16_t FlakeLeft = 165;
inline constexpr std::uint16_t FlakeRight = 467;     // a right drift from here wraps
inline constexpr std::uint16_t FlakeLeftWrap = 302;  // where a flake leaving on the left goes
inline constexpr std::uint16_t FlakeTop = 285;
inline constexpr std::uint16_t FlakeBottom = 345;

// The face of SnowBox, on which flakes are erased.
inline constexpr std::uint8_t SnowEraseColour = 5;

// The flakes' colours, by kind.
inline constexpr std::uint8_t SmallFlakeColour = 7;
inline constexpr std::uint8_t MediumFlakeColour = 15;
inline constexpr std::uint8_t LargeFlakeColour = 15;

class Flake {
 public:
  // The start position: X := 166 + Random(302), then Y := 285 + Random(60).
  Flake();
  virtual ~Flake() = default;
  virtual void Erase() = 0;
  virtual void Draw() = 0;
  // Exactly two random draws, Random(2) then Random(10), whatever they give.
  void Move(std::uint8_t speed);

  // Flakes live on the DOS heap; an exhausted heap ends the program with 203.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);

  std::int16_t X;
  std::int16_t Y;
};

class SmallFlake final : public Flake {
 public:
  void Erase() override;
  void Draw() override;
};

class MediumFlake final : public Flake {
 public:
  void Erase() override;
  void Draw() override;
};

class LargeFlake final : public Flake {
 public:
  void Erase() override;
  void Draw() override;
};

extern std::array<Flake*, 150> SmallFlakes;
extern std::array<Flake*, 100> MediumFlakes;
extern std::array<Flake*, 50> LargeFlakes;

inline constexpr std::uint8_t SmallFlakeSpeed = 1;
inline constexpr std::uint8_t MediumFlakeSpeed = 2;
inline constexpr std::uint8_t LargeFlakeSpeed = 3;

// SetUp's step 2: 150 small, 100 medium, 50 large flakes, in that order. The flakes of an
// earlier call are released first, so a process that sets up many times keeps 300.
void CreateFlakes();

// Gives the flakes back to the heap; the collections are empty afterwards.
void ReleaseFlakes();

void SnowFrame();

}  // namespace presentation
