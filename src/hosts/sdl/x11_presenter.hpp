// Frames sent to an SDL window on X11 through shared memory, without a round trip to the X
// server at each frame. SDL's window surface waits at every update until the server has
// drawn it (XSync), a few tens of microseconds of each snow frame in which the kiosk only
// waits. Here the server reports when it has taken a frame (a completion event, on a
// connection of the presenter's own), and the kiosk waits for that report only before it next
// draws into the shared pixels: at one frame a refresh, it has long since come.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>

#include "hosts/sdl/picture_scaler.hpp"

namespace hosts::sdl {

class X11Presenter {
 public:
  // None for a window that is not on X11, or on a server that cannot share memory with the
  // kiosk (a remote one) or whose window pixels are not 32-bit 0x00RRGGBB: SDL's window
  // surface serves those.
  static std::unique_ptr<X11Presenter> For(SDL_Window* window);

  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;
  ~X11Presenter();

  // A surface of the window's size over the shared pixels, ready to be drawn into: they hold
  // what was last drawn (black at first, and after a change of size). Null when they cannot
  // be had at the window's size.
  SDL_Surface* Surface();

  // Sends the surface's rectangles to the window.
  void Send(std::span<const Rect> rects);

  // Returns once the server has taken the last frame sent (and so shows it).
  void AwaitTaken();

 private:
  struct Connection;
  X11Presenter(std::unique_ptr<Connection> connection, SDL_Window* window);
  std::unique_ptr<Connection> connection_;
  SDL_Window* window_;
};

}  // namespace hosts::sdl
