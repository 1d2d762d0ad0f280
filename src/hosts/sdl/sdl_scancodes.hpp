// The real keyboard through SDL: SDL scancodes turned into PC scan-code set 1 bytes by the
// table every host shares (common/pc_keys.hpp).
#pragma once

#include <SDL_scancode.h>

#include "hosts/common/pc_keys.hpp"

namespace hosts::sdl {

using hosts::KeyAction;
using hosts::KeyModifiers;
using hosts::ScanBytes;

// No bytes for a key a PC keyboard does not have.
ScanBytes ScanBytesForSdlKey(SDL_Scancode code, KeyAction action, KeyModifiers held);

}  // namespace hosts::sdl
