/*
 * Chains two shared lookups, scancode to PC key to bytes; an unknown key yields an empty
 * ScanBytes.
 */
#include "platform/host/sdl/sdl_scancodes.hpp"

namespace platform::sdl {

ScanBytes ScanBytesForSdlKey(SDL_Scancode code, KeyAction action, KeyModifiers held) {
  const PcKey* key = PcKeyForSdlScancode(static_cast<int>(code));
  return key == nullptr ? ScanBytes{} : ScanBytesForPcKey(*key, action, held);
}

}  // namespace platform::sdl
