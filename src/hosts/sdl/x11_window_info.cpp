/*
 * Has SDL fill in the window's system handles, stamped first with the version SDL checks, passing
 * on only X11's.
 */
#include "hosts/sdl/x11_window_info.hpp"

namespace hosts::sdl {

std::optional<SDL_SysWMinfo> X11Info(SDL_Window* window) {
  if (window == nullptr) return std::nullopt;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return info;
}

}  // namespace hosts::sdl
