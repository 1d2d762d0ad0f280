/*
 * Runs a timer thread beside the opening of the window: the destructor sets opened_ and joins it,
 * or the limit passes and it ends the process.
 */
#include "hosts/sdl/window_open_guard.hpp"

#include <cstdio>

#include "hosts/sdl/display_lost.hpp"

namespace hosts::sdl {

WindowOpenGuard::WindowOpenGuard(std::chrono::milliseconds limit) {
  watcher_ = std::thread([this, limit] {
    std::unique_lock lock(mutex_);
    // The predicate catches an opened_ set before the wait began, and ignores spurious wakeups.
    if (done_.wait_for(lock, limit, [this] { return opened_; })) return;
    std::fprintf(stderr,
                 "kiosk: the window system has not shown the kiosk's window after %.0f s (a "
                 "window manager still starting?); stopping with status %d\n",
                 static_cast<double>(limit.count()) / 1000.0, kDisplayLostStatus);
    EndForLostDisplay();
  });
}

WindowOpenGuard::~WindowOpenGuard() {
  {
    std::lock_guard lock(mutex_);
    opened_ = true;
  }
  done_.notify_one();
  watcher_.join();
}

}  // namespace hosts::sdl
