// Whether an X11 window manager looks after the screen. Without one, SDL's full-screen
// request waits in vain for an answer (about 100 ms at start-up), and a borderless window of
// the display's size already covers the screen.
#pragma once

#include <SDL_video.h>

namespace platform::sdl {

// False for a window that is not on X11, or when no window manager announces itself on the
// root window (_NET_SUPPORTING_WM_CHECK).
bool X11WindowManagerRunning(SDL_Window* window);

}  // namespace platform::sdl
