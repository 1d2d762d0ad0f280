// The X11 side of an SDL window (its display connection and window), for what the kiosk asks
// of the X server that SDL does not.
#pragma once

// Debian's SDL headers leave the X11 part of the window information out unless asked.
#define SDL_VIDEO_DRIVER_X11 1
#include <SDL_syswm.h>

#include <optional>

namespace hosts::sdl {

// Nothing for no window, or a window that is not on X11.
std::optional<SDL_SysWMinfo> X11Info(SDL_Window* window);

}  // namespace hosts::sdl
