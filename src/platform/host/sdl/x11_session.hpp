// What the kiosk needs of the X server it runs on beyond SDL: the keyboard's Num Lock as the
// server has it, and an end when the connection to it is lost (the
// server died or was restarted), the process ends at once with kDisplayLostStatus, so that
// whatever supervises it starts it again. Nothing of SDL is shut down on the way out: its
// teardown on a dead connection would wait for an answer that never comes.
#pragma once

#include <SDL_video.h>

#include <optional>

namespace platform::sdl {

// EX_TEMPFAIL: the display may well be back by the next start.
inline constexpr int kDisplayLostStatus = 75;

// Replaces Xlib's handler for a lost connection (which calls exit, and with it the
// destructors of static objects) with one that says so on standard error and ends the
// process without running them.
void EndWhenTheX11ConnectionIsLost();

// Whether Num Lock is on at the X server (a round trip); nothing for a window not on X11.
std::optional<bool> X11NumLockOn(SDL_Window* window);

}  // namespace platform::sdl
