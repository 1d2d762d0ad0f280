/*
 * Asks the X server whether a window manager has left its mark on the root window, using the
 * connection of the given SDL window.
 */
#include "platform/host/sdl/x11_window_manager.hpp"

// Debian's SDL headers leave the X11 part of the window information out unless asked.
#define SDL_VIDEO_DRIVER_X11 1
#include <SDL_syswm.h>

namespace platform::sdl {

bool X11WindowManagerRunning(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Display* display = info.info.x11.display;
  // True means the atom is looked up but not created: if it does not exist, nobody can have set
  // the property.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  // Success also comes back for a missing property, so the single item must be there too.
  const bool running = status == Success && data != nullptr && count == 1;
  if (data != nullptr) XFree(data);
  return running;
}

}  // namespace platform::sdl
