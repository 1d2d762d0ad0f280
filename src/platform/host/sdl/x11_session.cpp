#include "platform/host/sdl/x11_session.hpp"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace platform::sdl {

namespace {

int ConnectionLost(Display* /*display*/) {
  std::fprintf(stderr, "kiosk: the connection to the X server was lost; stopping with status %d\n",
               kDisplayLostStatus);
  std::fflush(nullptr);
  ::_exit(kDisplayLostStatus);
}

}  // namespace

void EndWhenTheX11ConnectionIsLost() {
  XSetIOErrorHandler(ConnectionLost);
}

}  // namespace platform::sdl
