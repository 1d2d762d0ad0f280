// An X server that goes away under the kiosk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "hosts/sdl/x11_session.hpp"

namespace {

// The server may close its socket between Xlib's look at it and its next write (the kiosk
// presents 60 frames a second): that write must fail, so that Xlib reports the lost
// connection and the kiosk ends with its status and line, rather than kill the kiosk with
// SIGPIPE. A pipe without a reader stands for the socket.
TEST(X11SessionTest, AWriteToAPeerThatHasGoneFailsInsteadOfEndingTheKiosk) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGPIPE, SIG_DFL);  // as a process starts
    hosts::sdl::EndWhenTheX11ConnectionIsLost();
    int ends[2];
    if (::pipe(ends) != 0) ::_exit(2);
    ::close(ends[0]);
    const char byte = 0;
    ::_exit(::write(ends[1], &byte, 1) == -1 && errno == EPIPE ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with EPIPE";
}

}  // namespace
