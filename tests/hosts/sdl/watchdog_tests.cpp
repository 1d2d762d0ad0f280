// The kiosk's word to systemd: when the watchdog's keep-alive is due, and, through a notify
// socket of the test's own in place of systemd's, READY=1 once a picture is on the screen and
// WATCHDOG=1 only while the guest reaches poll points.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "events/events.hpp"
#include "hosts/sdl/sdl_host.hpp"
#include "hosts/sdl/service_notify.hpp"
#include "hosts/sdl/x_session.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/board.hpp"
#include "pc/clock.hpp"
#include "pc/dos/console.hpp"
#include "pc/publish.hpp"
#include "support/test_machine.hpp"

namespace {

using hosts::sdl::GuestWatchdog;
using pc::Nanoseconds;
using Clock = std::chrono::steady_clock;

constexpr Nanoseconds kMs = 1'000'000;

TEST(GuestWatchdogTest, KeepAlivesComeFromPollPointsAQuarterPeriodApartAndAStallIsToldOnce) {
  GuestWatchdog watchdog(1000 * kMs);
  struct Step {
    bool poll;  // a poll point, else time moving on without one
    Nanoseconds at;
    bool expected;
  };
  const Step steps[] = {
      {true, 0, true},             // the first poll point
      {true, 100 * kMs, false},    // too soon
      {true, 249 * kMs, false},    //
      {true, 250 * kMs, true},     // a quarter period later
      {false, 700 * kMs, false},   // 450 ms without a poll point
      {false, 751 * kMs, true},    // more than half the period: told
      {false, 1200 * kMs, false},  // told once
      {true, 1300 * kMs, true},    // the guest is back
      {false, 1700 * kMs, false},  //
      {false, 1801 * kMs, true},   // the next stall is told again
  };
  for (const Step& step : steps) {
    const bool got = step.poll ? watchdog.AtPollPoint(step.at) : watchdog.Stalled(step.at);
    EXPECT_EQ(got, step.expected) << (step.poll ? "poll point" : "no poll point") << " at "
                                  << step.at / kMs << " ms";
  }
  GuestWatchdog off;
  EXPECT_FALSE(off.Enabled());
  EXPECT_FALSE(off.AtPollPoint(0));
  EXPECT_FALSE(off.Stalled(10'000 * kMs));
}

// A datagram socket in the abstract namespace, where sd_notify sends what it is given.
class NotifySocket {
 public:
  NotifySocket() {
    name_ = "kiosk-watchdog-test-" + std::to_string(::getpid());
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name_.data(), name_.size());
    const socklen_t length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name_.size());
    bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0;
  }
  ~NotifySocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Bound() const { return bound_; }
  std::string Address() const { return "@" + name_; }

  // Every message that came since the last call.
  std::vector<std::string> Received() {
    std::vector<std::string> messages;
    char buffer[512];
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n < 0) break;
      messages.emplace_back(buffer, static_cast<std::size_t>(n));
    }
    return messages;
  }

 private:
  std::string name_;
  int fd_ = -1;
  bool bound_ = false;
};

long Count(const std::vector<std::string>& messages, const std::string& what) {
  long n = 0;
  for (const std::string& m : messages) n += m.find(what) != std::string::npos;
  return n;
}

TEST(ServiceWatchdogTest, AGuestThatStopsReachingPollPointsIsReportedAndNoLongerKeptAlive) {
  if (!hosts::sdl::ServiceNotifyBuiltIn()) GTEST_SKIP() << "built without libsystemd";
  const std::string missing = host_test::MissingXTool();
  if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
  host_test::XServer x(800, 600);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  NotifySocket manager;
  ASSERT_TRUE(manager.Bound());
  ::setenv("DISPLAY", x.Display().c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("NOTIFY_SOCKET", manager.Address().c_str(), 1);
  ::setenv("WATCHDOG_USEC", "1000000", 1);  // WatchdogSec=1
  ::unsetenv("WATCHDOG_PID");
  {
    auto host = std::make_unique<hosts::SdlHost>(hosts::SdlHostOptions{});
    ASSERT_TRUE(host->Open());
    pc::PowerOn(*host);
    pc::console::Delay(300);
    EXPECT_EQ(Count(manager.Received(), "READY=1"), 0) << "nothing is on the screen yet";

    // 640 x 480 x 256 with the display on, still black: not yet a picture.
    pc::Registers r;
    r.ax = 0x4F02;
    r.bx = 0x101;
    pc::video_bios::Int10(r);
    pc::console::Delay(300);
    EXPECT_EQ(Count(manager.Received(), "READY=1"), 0) << "only a black screen so far";

    // The first picture is loaded, as the picture loader says, and shown.
    pc::Publish(events::PictureOpened{"SEA.PCX"});
    pc::console::Delay(300);
    std::vector<std::string> received = manager.Received();
    EXPECT_EQ(Count(received, "READY=1"), 1);

    // A guest that waits and polls, for 1.5 s: alive, every quarter second.
    pc::console::Delay(1500);
    received = manager.Received();
    EXPECT_GE(Count(received, "WATCHDOG=1"), 4);
    EXPECT_LE(Count(received, "WATCHDOG=1"), 8);

    // A guest that goes on spending time but reaches no poll point, for 1.5 s of the wall
    // clock: no keep-alive, and one line saying so.
    ::testing::internal::CaptureStderr();
    const auto end = Clock::now() + std::chrono::milliseconds(1500);
    while (Clock::now() < end) pc::Charge(kMs);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(manager.Received(), "WATCHDOG=1"), 0);
    EXPECT_NE(said.find("reached no poll point"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // Back at poll points, it is kept alive again.
    pc::console::Delay(100);
    EXPECT_GE(Count(manager.Received(), "WATCHDOG=1"), 1);
  }
  ::unsetenv("NOTIFY_SOCKET");
  ::unsetenv("WATCHDOG_USEC");
  kiosk_test::PowerOnMachine();  // later tests find a machine on a host that still exists
}

}  // namespace
