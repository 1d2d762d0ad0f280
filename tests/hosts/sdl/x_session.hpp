// A private X server (Xvfb) for the host tests, with real key events (xdotool) and
// pixel-exact screenshots (xwd).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "hosts/common/frame.hpp"

namespace host_test {

// The programs the X tests need; the name of the first one missing, or "".
std::string MissingXTool();

class XServer {
 public:
  // An X screen of width x height at 24 bits, on a display number the server picks; extra
  // are further arguments for the server ("-extension", "MIT-SHM" to leave one out).
  XServer(int width, int height, const std::vector<std::string>& extra = {});
  ~XServer();

  bool Ready() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }

  // Presses keys in turn, as xdotool names them ("2", "Escape", "ctrl+alt+Delete").
  bool Keys(const std::vector<std::string>& keys) const;

  // Moves the pointer to (x, y) of the screen and clicks the left button there.
  bool Click(int x, int y) const;

  // Gives the first window named name a new size, as a user dragging its corner would.
  bool ResizeWindow(const std::string& name, int width, int height) const;

  // Waits (up to 10 s) until a window named name is mapped.
  bool WaitForWindow(const std::string& name) const;

  // Whether a window manager announces itself on the root window.
  bool WindowManagerRunning() const;

  // The states (_NET_WM_STATE, as atom names) of the first window named name; the window
  // manager keeps them on the window it manages.
  std::vector<std::string> WindowState(const std::string& name) const;

  // Whether the pointer, where it is now, shows no pixel at all.
  bool PointerHidden() const;

  // Whether another client holds the keyboard (a grab of it from here fails).
  bool KeyboardHeld() const;

  // Sends the server a signal (SIGKILL: it dies as a crash would) and waits for it to end.
  void Stop(int signal);

  // The whole screen, from a dump written to path.
  std::optional<hosts::Frame> Screenshot(const std::string& path) const;

 private:
  // Runs xdotool with arguments on this server; true when it succeeds.
  bool Xdotool(std::vector<std::string> arguments) const;

  std::unique_ptr<Child> server_;
  std::string display_;
};

// A window manager that takes every request to show a window and answers none, as one still
// starting may: while it stands, no new window is mapped.
class StuckWindowManager {
 public:
  explicit StuckWindowManager(const XServer& server);
  ~StuckWindowManager();
  StuckWindowManager(const StuckWindowManager&) = delete;
  StuckWindowManager& operator=(const StuckWindowManager&) = delete;
  bool Ready() const { return connection_ != nullptr; }

 private:
  void* connection_ = nullptr;  // Xlib's Display, kept out of this header
};

}  // namespace host_test
