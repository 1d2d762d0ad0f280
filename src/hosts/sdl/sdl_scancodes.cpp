/*
 * Translates in two steps: SDL scancode to shared key entry, then entry, action and modifiers to
 * bytes.
 */
#include "hosts/sdl/sdl_scancodes.hpp"

namespace hosts::sdl {

ScanBytes ScanBytesForSdlKey(SDL_Scancode code, KeyAction action, KeyModifiers held) {
  const PcKey* key = PcKeyForSdlScancode(static_cast<int>(code));
  return key == nullptr ? ScanBytes{} : ScanBytesForPcKey(*key, action, held);
}

}  // namespace hosts::sdl
