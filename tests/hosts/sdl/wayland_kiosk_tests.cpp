// The kiosk program on SDL's Wayland driver under the kiosk compositor cage (headless): the
// screen as grim captures it compared with what the headless host shows, and the end when the
// compositor goes away.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "cage_session.hpp"
#include "child_process.hpp"
#include "hosts/common/png_writer.hpp"
#include "hosts/sdl/x11_session.hpp"
#include "screen_images.hpp"
#include "support/test_machine.hpp"

namespace {

namespace fs = std::filesystem;
using host_test::ChildOptions;
using host_test::Region;
using hosts::Frame;
using namespace std::chrono_literals;

const std::string kKiosk = std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk";
const std::string kTour = std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk-tour";

// Where the snow falls; it differs from run to run.
constexpr Region kSnowFace{164, 285, 470, 347};

class WaylandKioskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kKiosk)) GTEST_SKIP() << "the kiosk program is not built (no SDL2)";
    const std::string missing = host_test::MissingWaylandTool();
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    out_ = kiosk_test::TestOutputDir() + "/wayland-" + info->name();
    fs::remove_all(out_);
    fs::create_directories(out_);
    ASSERT_FALSE(folder_.Path().empty()) << "no temporary folder for the session";
    kiosk_ = folder_.Take(kKiosk, "kiosk");
  }

  // The main menu as the headless host shows it for the pictures in dir.
  std::optional<Frame> MainMenu(const std::string& dir) {
    const std::string shots = out_ + "/tour";
    ChildOptions options;
    options.arguments = {kTour, "--dir", dir, "--shots", shots, "Esc"};
    options.outputPath = out_ + "/tour.out";
    EXPECT_EQ(host_test::RunToEnd(options, 120s), 0) << host_test::ReadFile(options.outputPath);
    return host_test::ReadPng(shots + "/001-MainMenu.png");
  }

  // cage with the kiosk on the pictures in dir; skips the test when cage cannot start here.
  std::unique_ptr<host_test::CageSession> StartKiosk(const std::string& pictures) {
    auto session = std::make_unique<host_test::CageSession>(
        folder_, std::vector<std::string>{kiosk_, "--dir", pictures},
        std::map<std::string, std::optional<std::string>>{{"SDL_VIDEODRIVER", "wayland"},
                                                          {"SDL_AUDIODRIVER", "dummy"},
                                                          {"KIOSK_WINDOWED", std::nullopt}},
        out_ + "/kiosk.out");
    return session;
  }

  std::string KioskOutput() { return host_test::ReadFile(out_ + "/kiosk.out"); }

  // Waits until the screen shows the headless picture (outside the snow); the last screenshot
  // and the picture are left in the test's folder when it never does.
  ::testing::AssertionResult WaitForScreen(host_test::CageSession& session, const Frame& expected,
                                           const std::string& what) {
    const auto end = std::chrono::steady_clock::now() + 60s;
    host_test::Comparison last;
    std::optional<Frame> screen;
    while (std::chrono::steady_clock::now() < end) {
      screen = session.Screenshot();
      if (screen) {
        last = host_test::CompareScreen(*screen, expected, {kSnowFace});
        if (last.Same()) return ::testing::AssertionSuccess();
      }
      if (session.WaitForProgram(0ms)) {
        return ::testing::AssertionFailure() << "the kiosk ended before showing " << what << ":\n"
                                             << KioskOutput();
      }
      std::this_thread::sleep_for(100ms);
    }
    const std::string stem = out_ + "/" + what;
    hosts::WritePng(expected, stem + "-headless.png");
    if (screen) hosts::WritePng(*screen, stem + "-cage.png");
    return ::testing::AssertionFailure()
           << "the screen never showed " << what << " as the headless host did: " << last.mismatches
           << " picture pixels differ (first: " << last.firstMismatch << "), " << last.barPixels
           << " pixels of the bars are not black; see " << stem << "-*.png\n"
           << KioskOutput();
  }

  host_test::SessionFolder folder_;
  std::string kiosk_;  // the program, where the session's user can run it
  std::string out_;
};

#define SKIP_WITHOUT_CAGE(session) \
  if (!(session)->Ready())         \
  GTEST_SKIP() << "cage does not start here (headless wlroots):\n" << KioskOutput()

TEST_F(WaylandKioskTest, TheKioskShowsTheHeadlessHostsPictureFullScreen) {
  const std::string demo = std::string(KIOSK_BINARY_DIR) + "/demo";
  if (!fs::exists(demo + "/SEA.PCX")) GTEST_SKIP() << "no demo pictures built";
  const std::optional<Frame> menu = MainMenu(demo);
  ASSERT_TRUE(menu.has_value());
  const std::string pictures = folder_.Take(demo, "pictures");
  auto session = StartKiosk(pictures);
  SKIP_WITHOUT_CAGE(session);
  ASSERT_TRUE(WaitForScreen(*session, *menu, "main-menu"));
}

TEST_F(WaylandKioskTest, WhenTheCompositorDiesTheKioskEndsWithinTwoSecondsWithAFailure) {
  fs::create_directories(out_ + "/empty");
  const std::string pictures = folder_.Take(out_ + "/empty", "empty");
  const std::optional<Frame> menu = MainMenu(pictures);
  ASSERT_TRUE(menu.has_value());
  constexpr int kTries = 10;
  int prompt = 0;
  auto slowest = 0ms;
  for (int i = 0; i < kTries; ++i) {
    // A crash half of the time, an orderly end of the compositor the other half.
    const int signal = i % 2 == 0 ? SIGKILL : SIGTERM;
    SCOPED_TRACE("try " + std::to_string(i + 1) + ", " + strsignal(signal));
    auto session = StartKiosk(pictures);
    SKIP_WITHOUT_CAGE(session);
    ASSERT_TRUE(WaitForScreen(*session, *menu, "main-menu"));
    const auto sent = std::chrono::steady_clock::now();
    session->SignalCompositor(signal);
    const std::optional<int> status = session->WaitForProgram(2s);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    EXPECT_TRUE(status.has_value()) << "the kiosk still runs 2 s after cage ended";
    if (!status) continue;
    slowest = std::max(slowest, took);
    EXPECT_EQ(*status, hosts::sdl::kDisplayLostStatus) << KioskOutput();
    // The kiosk's last words (cage writes its own lines to the same file): one line that
    // says what happened, and no orderly stop after it.
    const std::string output = KioskOutput();
    std::vector<std::string> said;
    for (std::size_t at = output.find("kiosk: "); at != std::string::npos;
         at = output.find("kiosk: ", at + 1)) {
      said.push_back(output.substr(at, output.find('\n', at) - at));
    }
    ASSERT_FALSE(said.empty()) << output;
    // Why, as the system words it, between the two (the pipe broke, the peer reset it).
    EXPECT_TRUE(
        said.back().starts_with("kiosk: the connection to the Wayland compositor was lost ("))
        << output;
    EXPECT_TRUE(said.back().ends_with("); stopping with status " +
                                      std::to_string(hosts::sdl::kDisplayLostStatus)))
        << output;
    if (*status == hosts::sdl::kDisplayLostStatus && took <= 2s) ++prompt;
  }
  RecordProperty("prompt_exits", std::to_string(prompt) + " of " + std::to_string(kTries));
  RecordProperty("slowest_exit_ms", std::to_string(slowest.count()));
  EXPECT_EQ(prompt, kTries);
}

}  // namespace
