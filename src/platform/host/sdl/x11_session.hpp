// What the kiosk does about the X server it runs on: when the connection to it is lost (the
// server died or was restarted), the process ends at once with kDisplayLostStatus, so that
// whatever supervises it starts it again. Nothing of SDL is shut down on the way out: its
// teardown on a dead connection would wait for an answer that never comes.
#pragma once

namespace platform::sdl {

// EX_TEMPFAIL: the display may well be back by the next start.
inline constexpr int kDisplayLostStatus = 75;

// Replaces Xlib's handler for a lost connection (which calls exit, and with it the
// destructors of static objects) with one that says so on standard error and ends the
// process without running them.
void EndWhenTheX11ConnectionIsLost();

}  // namespace platform::sdl
