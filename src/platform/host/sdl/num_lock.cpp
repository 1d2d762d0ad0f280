#include "platform/host/sdl/num_lock.hpp"

namespace platform::sdl {

namespace {
constexpr std::uint8_t kNumLockMake = 0x45;
constexpr std::uint8_t kNumLockBreak = 0xC5;
}  // namespace

ScanBytes NumLockFollower::Follow(bool hostOn) {
  ScanBytes out;
  if (hostOn == biosOn_) return out;
  out.Add(kNumLockMake);
  out.Add(kNumLockBreak);
  biosOn_ = hostOn;
  return out;
}

}  // namespace platform::sdl
