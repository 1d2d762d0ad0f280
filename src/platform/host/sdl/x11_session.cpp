/*
 * Sets how the process dies when its X connection breaks, and reads Num Lock from the server
 * through the display handle that SDL holds.
 */
#include "platform/host/sdl/x11_session.hpp"

// Debian's SDL headers leave the X11 part of the window information out unless asked.
#define SDL_VIDEO_DRIVER_X11 1
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>

namespace platform::sdl {

namespace {

int ConnectionLost(Display* /*display*/) {
  std::fprintf(stderr, "kiosk: the connection to the X server was lost; stopping with status %d\n",
               kDisplayLostStatus);
  // _exit does not flush the C streams as exit would, so whatever they still hold is written out
  // here.
  std::fflush(nullptr);
  ::_exit(kDisplayLostStatus);
}

}  // namespace

void EndWhenTheX11ConnectionIsLost() {
  XSetIOErrorHandler(ConnectionLost);
}

std::optional<bool> X11NumLockOn(SDL_Window* window) {
  if (window == nullptr) return std::nullopt;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  Display* display = info.info.x11.display;
  XkbStateRec state{};
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
  // Which modifier bit carries Num Lock depends on the keymap; 0 means that no modifier does,
  // which is answered as off.
  const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
  return mask != 0 && (state.locked_mods & mask) != 0;
}

}  // namespace platform::sdl
