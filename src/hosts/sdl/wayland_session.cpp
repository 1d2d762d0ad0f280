#include "hosts/sdl/wayland_session.hpp"

// Debian's SDL headers leave the Wayland part of the window information out unless asked.
#define SDL_VIDEO_DRIVER_WAYLAND 1
#include <SDL_syswm.h>
#include <wayland-client-core.h>

#include <cstdio>
#include <cstring>

#include "hosts/sdl/display_lost.hpp"

namespace hosts::sdl {

void EndIfTheWaylandConnectionIsLost(SDL_Window* window) {
  if (window == nullptr) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
    return;
  }
  // Once set, the connection's error stays: libwayland sends and reads nothing more on it.
  const int error = wl_display_get_error(info.info.wl.display);
  if (error == 0) return;
  std::fprintf(stderr,
               "kiosk: the connection to the Wayland compositor was lost (%s); stopping with "
               "status %d\n",
               std::strerror(error), kDisplayLostStatus);
  EndForLostDisplay();
}

}  // namespace hosts::sdl
