// The snowfall in the main menu's snow box: 300 flakes of three kinds, each erased, moved
// and drawn again on every frame.
#pragma once

#include <array>
#include <cstdint>

namespace presentation {

class Flake {
 public:
  Flake();
  virtual ~Flake() = default;
  virtual void Erase() = 0;
  virtual void Draw() = 0;
  void Move(std::uint8_t speed);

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

// SetUp's step 2: 150 small, 100 medium, 50 large flakes, in that order.
void CreateFlakes();

void SnowFrame();

}  // namespace presentation
