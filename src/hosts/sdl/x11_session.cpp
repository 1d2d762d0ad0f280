#include "hosts/sdl/x11_session.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdio>

#include "hosts/sdl/display_lost.hpp"
#include "hosts/sdl/x11_window_info.hpp"
#include "hosts/sdl/x11_window_manager.hpp"

namespace hosts::sdl {

namespace {

int ConnectionLost(Display* /*display*/) {
  std::fprintf(stderr, "kiosk: the connection to the X server was lost; stopping with status %d\n",
               kDisplayLostStatus);
  EndForLostDisplay();
}

}  // namespace

void EndWhenTheX11ConnectionIsLost() {
  XSetIOErrorHandler(ConnectionLost);
  // A server may close its socket between Xlib's look at it and its next write; that write
  // would kill the kiosk with SIGPIPE (seen once in some four hundred servers killed under
  // a running kiosk). Ignored, the write fails and Xlib calls the handler above.
  std::signal(SIGPIPE, SIG_IGN);
}

void WatchForCoveringWindows(SDL_Window* window) {
  const std::optional<SDL_SysWMinfo> info = X11Info(window);
  if (!info) return;
  Display* display = info->info.x11.display;
  const Window xWindow = info->info.x11.window;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xWindow, &attributes) == 0) return;
  XSelectInput(display, xWindow, attributes.your_event_mask | VisibilityChangeMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool CoveredBy(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == VisibilityNotify && x.xvisibility.state != VisibilityUnobscured;
}

void TakeTheScreenBack(SDL_Window* window) {
  // Full screen and above again, for a window manager that came after the kiosk (others
  // already have it so). Raising asks the window manager (_NET_ACTIVE_WINDOW, and a restack);
  // the focus is set at the server, which a window manager's focus-stealing rules do not hold
  // back.
  AskForFullScreenAbove(window);
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

std::optional<bool> X11NumLockOn(SDL_Window* window) {
  const std::optional<SDL_SysWMinfo> info = X11Info(window);
  if (!info) return std::nullopt;
  Display* display = info->info.x11.display;
  XkbStateRec state{};
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
  const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
  return mask != 0 && (state.locked_mods & mask) != 0;
}

}  // namespace hosts::sdl
