#include "cage_session.hpp"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "screen_images.hpp"

namespace host_test {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kCompositorStart{10'000};
constexpr std::chrono::milliseconds kToolLimit{10'000};
// Where X servers keep their lock files and local sockets, Xwayland among them: cage opens
// Xwayland's at its start.
constexpr const char* kXLockFolder = "/tmp";
constexpr const char* kXSocketFolder = "/tmp/.X11-unix";

struct SessionUser {
  bool other = false;  // the tests run as root: the session runs as nobody
  uid_t uid = 0;
  gid_t gid = 0;
};

SessionUser TheSessionUser() {
  SessionUser user;
  if (::geteuid() != 0) return user;
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return user;
  user.other = true;
  user.uid = nobody->pw_uid;
  user.gid = nobody->pw_gid;
  return user;
}

// The command line that runs arguments as the session's user.
std::vector<std::string> AsSessionUser(std::vector<std::string> arguments) {
  const SessionUser user = TheSessionUser();
  if (!user.other) return arguments;
  std::vector<std::string> command = {FindProgram("setpriv"), "--reuid=" + std::to_string(user.uid),
                                      "--regid=" + std::to_string(user.gid), "--clear-groups",
                                      "--"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

void HandOver(const fs::path& path) {
  const SessionUser user = TheSessionUser();
  if (!user.other) return;
  [[maybe_unused]] const int owned = ::lchown(path.c_str(), user.uid, user.gid);
  if (!fs::is_directory(path)) return;
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    [[maybe_unused]] const int inner = ::lchown(entry.path().c_str(), user.uid, user.gid);
  }
}

std::string NewFolder(const fs::path& under, const std::string& prefix) {
  std::string pattern = (under / (prefix + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return "";
  HandOver(pattern);
  return pattern;
}

}  // namespace

std::string MissingWaylandTool() {
  for (const char* tool : {"cage", "grim"}) {
    if (FindProgram(tool).empty()) return tool;
  }
  if (TheSessionUser().other && FindProgram("setpriv").empty()) return "setpriv";
  return "";
}

SessionFolder::SessionFolder() : path_(NewFolder(fs::temp_directory_path(), "kiosk-cage-")) {
  // Reached by the session's user through the temporary folder, and by nobody else.
  if (!path_.empty()) ::chmod(path_.c_str(), 0700);
}

SessionFolder::~SessionFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

std::string SessionFolder::Take(const std::string& from, const std::string& name) const {
  const fs::path to = fs::path(path_) / name;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  HandOver(to);
  return to.string();
}

CageSession::CageSession(const SessionFolder& folder, const std::vector<std::string>& program,
                         const std::map<std::string, std::optional<std::string>>& environment,
                         const std::string& outputPath)
    : runtime_(NewFolder(folder.Path(), "run-")) {
  if (runtime_.empty()) return;
  ::chmod(runtime_.c_str(), 0700);
  // The socket folder is made at boot (systemd-tmpfiles), shared by every user; one that cage
  // made as nobody would keep X servers started by root from listening there.
  if (TheSessionUser().other && ::mkdir(kXSocketFolder, 01777) == 0) ::chmod(kXSocketFolder, 01777);
  ChildOptions options;
  // The program's exit status goes to a file when it ends: once cage is gone the program is
  // no child of anyone here.
  std::vector<std::string> command = {FindProgram("cage"),
                                      "--",
                                      "/bin/sh",
                                      "-c",
                                      "status=$1; shift; \"$@\"; echo $? > \"$status\"",
                                      "sh",
                                      runtime_ + "/status"};
  command.insert(command.end(), program.begin(), program.end());
  options.arguments = AsSessionUser(command);
  options.environment = environment;
  options.environment["XDG_RUNTIME_DIR"] = runtime_;
  options.environment["HOME"] = runtime_;
  options.environment["WLR_BACKENDS"] = "headless";
  options.environment["WLR_LIBINPUT_NO_DEVICES"] = "1";
  options.environment["WAYLAND_DISPLAY"] = std::nullopt;
  options.environment["DISPLAY"] = std::nullopt;
  options.outputPath = outputPath;
  cage_ = std::make_unique<Child>(options);
  const auto end = std::chrono::steady_clock::now() + kCompositorStart;
  while (std::chrono::steady_clock::now() < end && cage_->Running()) {
    if (fs::exists(runtime_ + "/wayland-0")) {
      ready_ = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

CageSession::~CageSession() {
  if (!cage_) return;
  const pid_t pid = cage_->Pid();
  // Cage's process group goes with it (the Child's end), a program that outlived cage as well.
  cage_.reset();
  // A cage that was killed leaves its Xwayland display's lock file and socket behind.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kXLockFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(".X") || !name.ends_with("-lock")) continue;
    if (std::atol(ReadFile(entry.path().string()).c_str()) != pid) continue;
    const std::string number = name.substr(2, name.size() - 7);
    fs::remove(entry.path(), error);
    fs::remove(fs::path(kXSocketFolder) / ("X" + number), error);
  }
}

std::optional<hosts::Frame> CageSession::Screenshot() const {
  const std::string path = runtime_ + "/screen.png";
  ChildOptions options;
  options.arguments = AsSessionUser({FindProgram("grim"), path});
  options.environment = {{"XDG_RUNTIME_DIR", runtime_}, {"WAYLAND_DISPLAY", "wayland-0"}};
  if (RunToEnd(options, kToolLimit) != 0) return std::nullopt;
  return ReadPng(path);
}

void CageSession::SignalCompositor(int signal) {
  if (cage_) cage_->Signal(signal);
}

std::optional<int> CageSession::WaitForProgram(std::chrono::milliseconds limit) const {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const std::string text = ReadFile(runtime_ + "/status");
    if (!text.empty() && text.back() == '\n') return std::atoi(text.c_str());
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace host_test
