// Whether an X11 window manager looks after the screen, and what the kiosk asks of one. Without
// one, SDL's full-screen request waits in vain for an answer (about 100 ms at start-up), and a
// borderless window of the display's size already covers the screen. One that starts after the
// kiosk (a late session, a restart) takes the window over as an ordinary one, so the kiosk asks
// again to be full screen and above the others when it sees one come.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

namespace hosts::sdl {

// False for a window that is not on X11, or when no window manager announces itself on the
// root window (_NET_SUPPORTING_WM_CHECK).
bool X11WindowManagerRunning(SDL_Window* window);

// Has the X server tell the kiosk when a window manager announces itself on the root window;
// the events come as SDL_SYSWMEVENT. Nothing for a window not on X11.
void WatchForWindowManagers(SDL_Window* window);

// True for an X event saying that a window manager has come: it announced itself on the root
// window, or it took the kiosk's window into a frame of its own.
bool WindowManagerCame(const SDL_Event& event);

// Asks the window manager, if there is one, to show the window full screen and above other
// windows (_NET_WM_STATE). Nothing for a window not on X11.
void AskForFullScreenAbove(SDL_Window* window);

}  // namespace hosts::sdl
