// Opening the kiosk's window can wait for ever: on X11, SDL waits for the server to say that
// the window is shown, and a window manager that is still starting (or a broken one) may take
// the request to show it and never answer; SIGTERM is not heard meanwhile. While a guard stands,
// an open that takes longer than its limit ends the process with one line on standard error
// and kDisplayLostStatus, so that whatever supervises the kiosk starts it again (by then the
// window manager is up). Nothing of SDL is shut down on the way out: it is the one waiting.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace hosts::sdl {

// Long enough for a window manager under load, short beside a service manager's restart.
inline constexpr std::chrono::milliseconds kWindowOpenLimit{5000};

class WindowOpenGuard {
 public:
  explicit WindowOpenGuard(std::chrono::milliseconds limit = kWindowOpenLimit);
  // The window is open, or failed to open: the guard stands down.
  ~WindowOpenGuard();
  WindowOpenGuard(const WindowOpenGuard&) = delete;
  WindowOpenGuard& operator=(const WindowOpenGuard&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool opened_ = false;
  std::thread watcher_;
};

}  // namespace hosts::sdl
