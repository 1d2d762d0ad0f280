// What the kiosk needs of the X server it runs on beyond SDL: staying in front of any window
// that opens over it, the keyboard's Num Lock as the server has it, and an end when the connection
// to it is lost (the server died or was restarted), the process ends at once with
// kDisplayLostStatus, so that whatever supervises it starts it again. Nothing of SDL is shut down
// on the way out: its teardown on a dead connection would wait for an answer that never comes.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <optional>

#include "hosts/sdl/display_lost.hpp"

namespace hosts::sdl {

// Replaces Xlib's handler for a lost connection (which calls exit, and with it the
// destructors of static objects) with one that says so on standard error and ends the
// process without running them. SIGPIPE is ignored from then on, so that a request written
// to a server that has gone reaches that handler too.
void EndWhenTheX11ConnectionIsLost();

// Has the X server tell the window when another covers part of it, and the events come as
// SDL_SYSWMEVENT. Nothing for a window not on X11.
void WatchForCoveringWindows(SDL_Window* window);

// True for an X event saying that another window now covers part of the kiosk's.
bool CoveredBy(const SDL_Event& event);

// Brings the window to the front, full screen and above the others, and gives it the keyboard
// again.
void TakeTheScreenBack(SDL_Window* window);

// Whether Num Lock is on at the X server (a round trip); nothing for a window not on X11.
std::optional<bool> X11NumLockOn(SDL_Window* window);

}  // namespace hosts::sdl
