/*
 * Turns a change of the host's Num Lock into one key press and release for the BIOS.
 */
#include "hosts/sdl/num_lock.hpp"

#include "pc/host_view.hpp"

namespace hosts::sdl {

namespace {
constexpr std::uint8_t kNumLockMake = pc::scan_codes::kNumLock;
constexpr std::uint8_t kNumLockBreak = pc::scan_codes::Released(pc::scan_codes::kNumLock);
}  // namespace

ScanBytes NumLockFollower::Follow(std::optional<bool> hostOn) {
  ScanBytes out;
  if (!hostOn || *hostOn == biosOn_) return out;
  out.Add(kNumLockMake);
  out.Add(kNumLockBreak);
  // Recorded at once, so the same state again queues nothing.
  biosOn_ = *hostOn;
  return out;
}

}  // namespace hosts::sdl
