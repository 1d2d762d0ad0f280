// The monitor in a browser page: display memory through the DAC into the page's canvas,
// which is as large as the screen mode (the page scales it). Only the rows that differ from
// what the canvas already shows are converted and put.
#pragma once

namespace hosts::web {

struct ScreenCounts {
  long frames = 0;   // presents that changed the canvas
  long rowsPut = 0;  // rows converted and put over all of them
};

// Sends what changed since the last call to the canvas; force sends the whole screen.
// False when nothing had changed.
bool PresentScreen(bool force);

ScreenCounts PresentedScreens();

}  // namespace hosts::web
