// What the kiosk needs of the Wayland compositor it runs on beyond SDL: an end when the
// connection to it is lost (the compositor died or was restarted). SDL reports a broken
// connection with the same quit event as SIGTERM; told apart here, it ends the process at once
// with kDisplayLostStatus, so that whatever supervises the kiosk starts it again once the
// compositor is back. Nothing of SDL is shut down on the way out, as on a lost X server.
#pragma once

#include <SDL_video.h>

namespace hosts::sdl {

// When the window is on Wayland and its connection to the compositor has failed: one line on
// standard error, and the process ends with kDisplayLostStatus. Nothing otherwise.
void EndIfTheWaylandConnectionIsLost(SDL_Window* window);

}  // namespace hosts::sdl
