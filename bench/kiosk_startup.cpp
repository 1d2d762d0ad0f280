// Start-up of the kiosk program under a private X server (Xvfb): from starting the process to
// the first frame that shows the main menu's picture, and (firstFrameMs) to the first frame on
// the screen. The kiosk reports both on standard error when KIOSK_REPORT_STARTUP=1.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/xvfb.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The build tree: this program lives in <build>/bench.
fs::path BuildDir() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

pid_t Spawn(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment,
            const std::string& directory, int outputFd) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  std::vector<char*> argv, envp;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Reads the child's standard error until a line containing text, at most limit; the time it
// arrived, or nothing.
bool AwaitLine(int fd, std::string& buffer, const std::string& text, Clock::time_point limit) {
  for (;;) {
    if (buffer.find(text) != std::string::npos) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[512];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

void BM_KioskStartup(benchmark::State& state) {
  static bench_support::Xvfb x{1280, 1024};
  const fs::path kiosk = BuildDir() / "src/app/kiosk";
  if (x.display.empty() || !fs::exists(kiosk)) {
    state.SkipWithError("needs Xvfb and the built kiosk program");
    return;
  }
  const fs::path pictures = BuildDir() / "demo";
  if (!fs::exists(pictures / "SEA.PCX")) {
    state.SkipWithError("needs the demo pictures of the build");
    return;
  }
  std::vector<double> frameMs;
  for (auto _ : state) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) break;
    const auto start = Clock::now();
    const pid_t pid = Spawn({kiosk.string()}, {"DISPLAY=" + x.display, "KIOSK_REPORT_STARTUP=1"},
                            pictures.string(), fds[1]);
    ::close(fds[1]);
    std::string output;
    const auto limit = start + std::chrono::seconds(20);
    const bool frame = pid > 0 && AwaitLine(fds[0], output, "first frame presented", limit);
    const auto framed = Clock::now();
    const bool picture =
        frame && AwaitLine(fds[0], output, "first frame showing SEA.PCX presented", limit);
    const auto pictured = Clock::now();
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    ::close(fds[0]);
    if (!frame || !picture) {
      state.SkipWithError(("the kiosk did not report its first frames: " + output).c_str());
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(pictured - start).count());
    frameMs.push_back(std::chrono::duration<double, std::milli>(framed - start).count());
  }
  std::sort(frameMs.begin(), frameMs.end());
  if (!frameMs.empty()) state.counters["firstFrameMs"] = frameMs[frameMs.size() / 2];
}
// A process start is one measurement; the median of the repetitions is the figure to read.
BENCHMARK(BM_KioskStartup)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
