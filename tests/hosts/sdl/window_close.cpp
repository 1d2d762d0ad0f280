/*
 * Looks through the root window's direct children over a connection of its own and sends
 * WM_DELETE_WINDOW to each one whose name equals title exactly. True means that a message was
 * sent, not that a window has closed, so the caller has to wait for the program's end itself.
 */
#include "window_close.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace host_test {

bool CloseWindowNamed(const std::string& displayName, const std::string& title) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  bool sent = false;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) {
      char* name = nullptr;
      // Unnamed windows are common among the root's children and are passed over.
      if (XFetchName(display, children[i], &name) == 0 || name == nullptr) continue;
      const bool match = title == name;
      XFree(name);
      if (!match) continue;
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = children[i];
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(deleteWindow);
      event.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, children[i], False, NoEventMask, &event);
      sent = true;
    }
    if (children != nullptr) XFree(children);
  }
  // Closing the connection also flushes the events still queued in Xlib.
  XCloseDisplay(display);
  return sent;
}

}  // namespace host_test
