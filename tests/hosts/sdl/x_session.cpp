/*
 * Runs Xvfb as a child process and learns its display number through a pipe; the later calls reach
 * the server by that name. Input and screenshots go through xdotool and xwd, run with DISPLAY set,
 * while questions about the server's state open an Xlib connection and close it before returning.
 * An empty display_ marks a failed start, so Ready comes before the other calls.
 * StuckWindowManager keeps its connection open instead, because its hold on the root window lasts
 * only as long as that.
 */
#include "x_session.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <utility>

#include "screen_images.hpp"

namespace host_test {

namespace {
constexpr std::chrono::milliseconds kServerStart{10'000};
constexpr std::chrono::milliseconds kToolLimit{10'000};
}  // namespace

std::string MissingXTool() {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (FindProgram(tool).empty()) return tool;
  }
  return "";
}

XServer::XServer(int width, int height, const std::vector<std::string>& extra) {
  int fds[2];
  // Without a pipe no server is started: server_ stays null, which Stop and the destructor check,
  // and Ready is false.
  if (::pipe(fds) != 0) return;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // the write end stays open in the server
  ChildOptions options;
  options.arguments = {FindProgram("Xvfb"), "-displayfd", std::to_string(fds[1]), "-screen", "0",
                       std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                       "tcp", "-noreset",
                       // The root window's old grey weave, so that any part of the screen
                       // the kiosk leaves uncovered is not black.
                       "-retro"};
  options.arguments.insert(options.arguments.end(), extra.begin(), extra.end());
  server_ = std::make_unique<Child>(options);
  ::close(fds[1]);
  // The server writes its display number once it accepts connections.
  std::string number;
  const auto end = std::chrono::steady_clock::now() + kServerStart;
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fds[0], POLLIN, 0};
    // Waits in steps of 100 ms, so that the deadline is looked at again even when the server
    // writes nothing.
    if (::poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    // This process has closed its write end, so a server that dies gives end of file here and the
    // wait is over at once instead of after 10 s.
    if (::read(fds[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  // The server writes a bare number: "99" becomes ":99".
  if (!number.empty()) display_ = ":" + number;
}

XServer::~XServer() {
  if (server_) server_->Signal(SIGTERM);
  if (server_) server_->Wait(std::chrono::milliseconds(3000));
}

// display_ is kept, so after this Ready still tells that the server once started, not that it
// runs.
void XServer::Stop(int signal) {
  if (!server_) return;
  server_->Signal(signal);
  server_->Wait(std::chrono::milliseconds(3000));
}

bool XServer::Xdotool(std::vector<std::string> arguments) const {
  ChildOptions options;
  options.arguments = {FindProgram("xdotool")};
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  options.environment["DISPLAY"] = display_;
  return RunToEnd(options, kToolLimit) == 0;
}

bool XServer::WaitForWindow(const std::string& name) const {
  // With --sync xdotool blocks until a window matches; kToolLimit is what ends a fruitless wait.
  // xdotool takes name as a pattern, whereas FindNamed compares whole titles.
  return Xdotool({"search", "--sync", "--onlyvisible", "--name", name});
}

bool XServer::ResizeWindow(const std::string& name, int width, int height) const {
  return Xdotool({"search", "--name", name, "windowsize", "--sync", std::to_string(width),
                  std::to_string(height)});
}

bool XServer::WindowManagerRunning() const {
  ::Display* display = XOpenDisplay(display_.c_str());
  if (display == nullptr) return false;
  // True asks for the atom only if it exists already. None then means that no client has ever
  // named it on this server, so no window manager can have set the property.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  bool running = false;
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The call also succeeds when the property is absent or of another type, but then returns no
    // items; hence the test of count.
    running = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                 &type, &format, &count, &after, &data) == Success &&
              count == 1;
    if (data != nullptr) XFree(data);
  }
  XCloseDisplay(display);
  return running;
}

bool XServer::PointerHidden() const {
  ::Display* display = XOpenDisplay(display_.c_str());
  if (display == nullptr) return false;
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  // Without an image nothing is known about the pointer, and the answer is no.
  bool hidden = image != nullptr;
  if (image != nullptr) {
    for (unsigned long i = 0; i < static_cast<unsigned long>(image->width) * image->height; ++i) {
      // Pixels are ARGB, with alpha in bits 24 to 31: 0xFF000000, opaque black, gives 255 and
      // counts as visible. One such pixel is enough.
      if ((image->pixels[i] >> 24) != 0) hidden = false;  // alpha
    }
    XFree(image);
  }
  XCloseDisplay(display);
  return hidden;
}

bool XServer::KeyboardHeld() const {
  ::Display* display = XOpenDisplay(display_.c_str());
  if (display == nullptr) return false;
  const int result = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                                   GrabModeAsync, CurrentTime);
  // A grab that succeeds must be given back, or the question itself would take the keyboard from
  // the kiosk. Other failures than AlreadyGrabbed count as not held.
  if (result == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XCloseDisplay(display);
  return result == AlreadyGrabbed;
}

namespace {

// The first window named name at or under window, depth first.
Window FindNamed(::Display* display, Window window, const std::string& name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    const bool found = name == title;
    XFree(title);
    if (found) return window;
  }
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return None;
  Window found = None;
  // The search goes below the root's children because a window manager may put a program's window
  // inside a frame of its own.
  for (unsigned i = 0; i < count && found == None; ++i) {
    found = FindNamed(display, children[i], name);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

std::vector<std::string> XServer::WindowState(const std::string& name) const {
  std::vector<std::string> states;
  ::Display* display = XOpenDisplay(display_.c_str());
  if (display == nullptr) return states;
  const Window window = FindNamed(display, DefaultRootWindow(display), name);
  const Atom property = XInternAtom(display, "_NET_WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A window without the property gives format 0 and so an empty list, the same as no window or no
  // connection. The 64 is a length in 32-bit units, so at most 64 states are read.
  if (window != None &&
      XGetWindowProperty(display, window, property, 0, 64, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib hands out items of format 32 as longs, which take 8 bytes each on 64-bit Linux, so they
    // are read as Atom and not as 32-bit integers.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* atomName = XGetAtomName(display, atoms[i]);
      if (atomName != nullptr) {
        states.emplace_back(atomName);
        XFree(atomName);
      }
    }
  }
  if (data != nullptr) XFree(data);
  XCloseDisplay(display);
  return states;
}

bool XServer::Keys(const std::vector<std::string>& keys) const {
  // One run of xdotool presses all the keys, 80 ms apart, within kToolLimit: 100 keys take about 8
  // of its 10 s.
  std::vector<std::string> arguments = {"key", "--delay", "80"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  return Xdotool(std::move(arguments));
}

bool XServer::Click(int x, int y) const {
  return Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

std::optional<hosts::Frame> XServer::Screenshot(const std::string& path) const {
  ChildOptions options;
  options.arguments = {FindProgram("xwd"), "-root", "-silent", "-out", path};
  options.environment["DISPLAY"] = display_;
  // Leaving here when xwd fails keeps an older dump at path from being read as the present screen.
  if (RunToEnd(options, kToolLimit) != 0) return std::nullopt;
  return ReadXwd(path);
}

StuckWindowManager::StuckWindowManager(const XServer& server) {
  ::Display* display = XOpenDisplay(server.Display().c_str());
  if (display == nullptr) return;
  // The one client that may redirect the root's children; their requests queue unread.
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
  // Waits until the server has handled the selection, so that a window shown after the constructor
  // returns is already held back.
  XSync(display, False);
  connection_ = display;
}

StuckWindowManager::~StuckWindowManager() {
  if (connection_ != nullptr) XCloseDisplay(static_cast<::Display*>(connection_));
}

}  // namespace host_test
