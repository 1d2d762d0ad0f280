// The emulated BIOS's Num Lock follows the host keyboard's: the host's state is taken over
// when it is first known and again whenever it changes (the Num Lock key, or a change made
// while another window had the keyboard). The BIOS hears it as a press and release of its
// Num Lock key, in order with the other keys; the Num Lock key's own bytes are not passed on,
// so that one press is not counted twice.
//
// The host's state is followed only where a booth can set it up: an X session (numlockx at its
// start). A Wayland compositor such as cage starts with Num Lock off and has no setting for it;
// there the host's state is not taken, and the BIOS keeps its own, on from power-on and
// toggled by the Num Lock key, which then reaches it as any key does.
#pragma once

#include <optional>

#include "hosts/sdl/sdl_scancodes.hpp"

namespace hosts::sdl {

// Num Lock at the BIOS's power-on.
inline constexpr bool kNumLockAtPowerOn = true;

class NumLockFollower {
 public:
  // The bytes to queue, before any key that comes with this state, so that the BIOS's Num
  // Lock becomes hostOn; none when it already is, or when the host's state is not followed.
  ScanBytes Follow(std::optional<bool> hostOn);

 private:
  bool biosOn_ = kNumLockAtPowerOn;  // as the bytes queued so far leave it
};

}  // namespace hosts::sdl
