// The one way out when the display is lost (the X server or the Wayland compositor went away,
// or the window was never shown): the process ends at once with kDisplayLostStatus, without
// SDL's teardown (which would wait on the dead connection) or static destructors. A hook set
// beforehand may write its last words first, such as the log's exit line.
#pragma once

namespace hosts::sdl {

// EX_TEMPFAIL: the display may well be back by the next start.
inline constexpr int kDisplayLostStatus = 75;

void AtDisplayLost(void (*hook)(int status));

// The caller has said on standard error what was lost.
[[noreturn]] void EndForLostDisplay();

}  // namespace hosts::sdl
