/*
 * Deals with the window manager over SDL's own X connection, by way of EWMH atoms and the root
 * window. A property there is read once or watched for changes, the events that watching brings
 * are sorted from the rest, and a client message carries the request for window states.
 */
#include "hosts/sdl/x11_window_manager.hpp"

#include <optional>

#include "hosts/sdl/x11_window_info.hpp"

namespace hosts::sdl {

namespace {

// The EWMH request to add a state.
constexpr long kNetWmStateAdd = 1;
// The sender of a request: an ordinary application.
constexpr long kSourceApplication = 1;

}  // namespace

bool X11WindowManagerRunning(SDL_Window* window) {
  const std::optional<SDL_SysWMinfo> info = X11Info(window);
  if (!info) return false;
  Display* display = info->info.x11.display;
  // Asked not to create the atom, the server gives None when no client has named it yet, so no
  // such property can exist.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Success comes back for an absent property too, with a count of 0, so the count decides.
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool running = status == Success && data != nullptr && count == 1;
  if (data != nullptr) XFree(data);
  return running;
}

void WatchForWindowManagers(SDL_Window* window) {
  const std::optional<SDL_SysWMinfo> info = X11Info(window);
  if (!info) return;
  Display* display = info->info.x11.display;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, root, &attributes) == 0) return;
  // XSelectInput replaces this client's whole mask on the root, so what it had already selected is
  // kept.
  XSelectInput(display, root, attributes.your_event_mask | PropertyChangeMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowManagerCame(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == ReparentNotify) {
    // Into a window manager's frame; back to the root when one ends.
    return x.xreparent.parent != DefaultRootWindow(x.xreparent.display);
  }
  // A deleted property is a window manager leaving, not coming.
  if (x.type != PropertyNotify || x.xproperty.state != PropertyNewValue) return false;
  // Looked up at each event, as the atom may first come into being with a later window manager.
  const Atom check = XInternAtom(x.xproperty.display, "_NET_SUPPORTING_WM_CHECK", True);
  return check != None && x.xproperty.atom == check &&
         x.xproperty.window == DefaultRootWindow(x.xproperty.display);
}

void AskForFullScreenAbove(SDL_Window* window) {
  const std::optional<SDL_SysWMinfo> info = X11Info(window);
  if (!info) return;
  Display* display = info->info.x11.display;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = info->info.x11.window;
  request.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = kNetWmStateAdd;
  // One message can carry two states, here full screen and above.
  request.xclient.data.l[1] =
      static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  request.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_ABOVE", False));
  request.xclient.data.l[3] = kSourceApplication;
  // A window manager holds SubstructureRedirect on the root, and so receives this.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);
}

}  // namespace hosts::sdl
