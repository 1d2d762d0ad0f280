/*
 * Turns a change in the host's Num Lock into one press and release, remembering the resulting
 * state so that an unchanged one queues nothing.
 */
#include "platform/host/sdl/num_lock.hpp"

#include "platform/scan_codes.hpp"

namespace platform::sdl {

namespace {
constexpr std::uint8_t kNumLockMake = scan_codes::kNumLock;
constexpr std::uint8_t kNumLockBreak = scan_codes::Released(scan_codes::kNumLock);
}  // namespace

ScanBytes NumLockFollower::Follow(std::optional<bool> hostOn) {
  ScanBytes out;
  if (!hostOn || *hostOn == biosOn_) return out;
  out.Add(kNumLockMake);
  out.Add(kNumLockBreak);
  biosOn_ = *hostOn;
  return out;
}

}  // namespace platform::sdl
