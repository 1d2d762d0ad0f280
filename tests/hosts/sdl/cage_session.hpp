// A private Wayland session for the host tests: the kiosk compositor cage on wlroots' headless
// back end (no screen, no input devices), running one program full screen, with screenshots
// (grim). cage refuses to run as root, so under root it runs as the user nobody; the program
// and what it reads must then be in a folder that user can read (SessionFolder).
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "hosts/common/frame.hpp"

namespace host_test {

// The programs a Wayland test needs; the name of the first one missing, or "".
std::string MissingWaylandTool();

// A new empty folder under the system's temporary folder that the session's user owns,
// removed with everything in it at the end.
class SessionFolder {
 public:
  SessionFolder();
  ~SessionFolder();
  SessionFolder(const SessionFolder&) = delete;
  SessionFolder& operator=(const SessionFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Copies a file or a folder in (as name) and hands it to the session's user; its new path.
  std::string Take(const std::string& from, const std::string& name) const;

 private:
  std::string path_;
};

class CageSession {
 public:
  // Starts cage in a runtime folder of its own under folder, running program (the program
  // first). Its standard output and error, and cage's, go to outputPath.
  CageSession(const SessionFolder& folder, const std::vector<std::string>& program,
              const std::map<std::string, std::optional<std::string>>& environment,
              const std::string& outputPath);
  ~CageSession();

  // Whether cage runs and takes connections (waited for up to 10 s at the start).
  bool Ready() const { return ready_; }

  // The whole screen, from a PNG that grim writes to the runtime folder.
  std::optional<hosts::Frame> Screenshot() const;

  // Sends cage (only cage: the program is left to notice) a signal.
  void SignalCompositor(int signal);
  bool CompositorRunning() { return cage_ && cage_->Running(); }

  // The program's exit status once it has ended, waited for up to limit.
  std::optional<int> WaitForProgram(std::chrono::milliseconds limit) const;

 private:
  std::string runtime_;
  std::unique_ptr<Child> cage_;
  bool ready_ = false;
};

}  // namespace host_test
