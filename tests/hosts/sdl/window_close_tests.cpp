// Closing the kiosk's window, as a window manager's close button or Alt+F4 would: the
// machine is switched off at once and the program ends with status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "hosts/sdl/child_process.hpp"
#include "hosts/sdl/x_session.hpp"
#include "support/test_machine.hpp"
#include "window_close.hpp"

namespace {

using namespace std::chrono_literals;

// Both rounds share one X server, but each starts a kiosk of its own, closes its window by name
// and checks how it ends.
TEST(SdlWindowCloseTest, ClosingTheWindowSwitchesTheMachineOffWithZero) {
  const std::string kiosk = std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk";
  if (!std::filesystem::exists(kiosk)) GTEST_SKIP() << "the kiosk program is not built";
  const std::string missing = host_test::MissingXTool();
  if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
  const std::string dir = kiosk_test::TestOutputDir() + "/host-window-close";
  // Removed first, so that the output quoted in a failure cannot come from an earlier run.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  host_test::XServer x(800, 600);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  for (const char* windowed : {"0", "1"}) {
    SCOPED_TRACE(std::string("KIOSK_WINDOWED=") + windowed);
    host_test::ChildOptions options;
    options.arguments = {kiosk};
    options.directory = dir;
    options.outputPath = dir + "/kiosk.out";
    options.environment = {
        {"DISPLAY", x.Display()}, {"SDL_AUDIODRIVER", "dummy"}, {"KIOSK_WINDOWED", windowed}};
    host_test::Child child(options);
    ASSERT_TRUE(child.Started());
    // The window is there once the kiosk draws; then it is closed.
    bool closed = false;
    const auto end = std::chrono::steady_clock::now() + 30s;
    // Ends when a window was found, after 30 s, or as soon as the kiosk has ended, so a failed
    // start does not cost the whole wait. A false from CloseWindowNamed here just means another
    // try 200 ms later.
    while (!closed && std::chrono::steady_clock::now() < end && child.Running()) {
      std::this_thread::sleep_for(200ms);
      closed = host_test::CloseWindowNamed(x.Display(), "kiosk");
    }
    ASSERT_TRUE(closed) << "no window named kiosk:\n" << host_test::ReadFile(options.outputPath);
    const auto sent = std::chrono::steady_clock::now();
    // Waits longer than the 2 s demanded below, so that a kiosk ending after 3 s still has its
    // status checked and fails as late, not as one that never ended.
    const std::optional<int> status = child.Wait(5s);
    ASSERT_TRUE(status.has_value()) << "the kiosk did not end";
    EXPECT_EQ(*status, 0) << host_test::ReadFile(options.outputPath);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 2s) << "it ends at once";
  }
}

}  // namespace
