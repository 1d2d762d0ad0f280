/*
 * Starts Xvfb with the write end of a pipe, reads back the display number it picked, and on
 * destruction stops and reaps the child.
 */
#include "support/xvfb.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace bench_support {

Xvfb::Xvfb(int width, int height) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // Only the read end is close-on-exec: the server must inherit fds[1] to write to it.
  std::vector<std::string> arguments = {
      "/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]),
      "-screen",       "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
      "-nolisten",     "tcp",        "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
  ::close(fds[1]);
  // The server writes its display number once it accepts connections.
  std::string number;
  char c = 0;
  pollfd p{fds[0], POLLIN, 0};
  // Ends at the newline, after ten seconds without a byte, or at end of file if the server exits,
  // which needs our write end closed first.
  while (pid > 0 && ::poll(&p, 1, 10'000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  ::close(fds[0]);
  if (!number.empty()) display = ":" + number;
}

Xvfb::~Xvfb() {
  // With pid -1, kill would signal every process it may.
  if (pid > 0) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
}

}  // namespace bench_support
