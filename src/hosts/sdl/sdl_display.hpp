// The monitor on the host: one window (borderless over the whole display, or an ordinary
// window for trying the kiosk on a desktop) showing display memory through the DAC, with
// the 4:3 picture centred between black bars, or a part of it magnified.
#pragma once

#include <SDL.h>

#include <optional>

#include "hosts/common/letterbox.hpp"

namespace hosts::sdl {

// How frames reach a window on X11: through shared images of the kiosk's own, sent without
// waiting for the server (where it can share memory with the kiosk), or through SDL's window
// surface, whose every send waits for the server to draw it. Other window systems use SDL's.
enum class FrameSending { SharedImages, SdlSurface };

// Creates the window. SDL's video subsystem must be running. False after a message on
// standard error when it cannot be made.
bool OpenDisplay(bool windowed, FrameSending sending = FrameSending::SharedImages);
void CloseDisplay();

// In full screen the pointer hidden and the keyboard held; in either the screen saver kept
// off. Called once the first picture is shown: hiding the pointer costs a look through the
// cursor themes on X11, which would hold the picture back.
void TakeOverInput(bool windowed);

// Shows the adapter's current picture: display memory through the DAC, black while
// blanked or in text mode. Unless forced, nothing is sent to the screen when the picture
// has not changed since the last time. True when a frame was sent.
bool PresentScreen(bool force);

// Returns once the window system has taken the last frame sent, so that it is on the screen
// (at once where sending waited for that already).
void AwaitShown();

// Window events that call for the whole window to be drawn again.
void HandleWindowEvent(const SDL_WindowEvent& event);

// Frames sent so far, and how many of them showed a graphics mode unblanked.
struct DisplayCounts {
  long frames = 0;
  long pictureFrames = 0;
};
DisplayCounts PresentedFrames();

SDL_Window* DisplayWindow();

// Sharp scaling to fill the screen (the default), or the largest whole multiple that fits.
void SetScaling(Scaling scaling);

// The magnified view centred on a pixel of the screen, or none (the full view). The next
// present draws the whole window again when it changes.
void SetMagnifier(std::optional<ScreenPoint> centre);

// The screen pixel shown under a point of the window, given as fractions of the window's
// width and height (a finger's own coordinates, or a mouse position over the window's size);
// none on the bars around the picture or while no picture is shown.
std::optional<ScreenPoint> ScreenPointAt(float fx, float fy);

}  // namespace hosts::sdl
