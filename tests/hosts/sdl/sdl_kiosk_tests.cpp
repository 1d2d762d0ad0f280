// The kiosk program on the SDL host in a real X server: keys as X key events, the screen as
// an X screenshot compared with what the headless host shows for the same state, the beep
// as recorded by SDL's disk audio driver, and the ways the program ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <thread>

#include "child_process.hpp"
#include "hosts/common/event_log.hpp"
#include "hosts/common/magnifier.hpp"
#include "hosts/common/png_writer.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/sdl/sdl_host.hpp"
#include "hosts/sdl/sdl_speaker.hpp"
#include "hosts/sdl/window_open_guard.hpp"
#include "hosts/sdl/x11_session.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/text_lines.hpp"
#include "kiosk/presentation/texts.hpp"
#include "screen_images.hpp"
#include "speaker_recording.hpp"
#include "support/event_log_reader.hpp"
#include "support/test_machine.hpp"
#include "x_session.hpp"

namespace {

// The line of the built-in main menu's item (counted from 0).
const presentation::TextLine& MainMenuItem(int item) {
  const presentation::BoothScreen& menu = presentation::BuiltInBooth().screens[0];
  return menu.lines[menu.items[item].line].line;
}

namespace fs = std::filesystem;
using host_test::ChildOptions;
using host_test::Region;
using hosts::Frame;
using namespace std::chrono_literals;

// An X screen that is not 4:3, so that the picture sits between bars at twice its size.
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;

// Where the snow falls; it differs from run to run. The box's edge stays.
constexpr auto kSettle = 1s;

constexpr Region kSnowFace{164, 285, 470, 347};
constexpr Region kSnowBox{160, 280, 472, 350};

const std::string kKiosk = std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk";
const std::string kTour = std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk-tour";

struct Shot {
  std::string name;
  Frame frame;
};

// The demo pictures when they have been made, else nothing.
std::string DemoPictures() {
  const std::string dir = std::string(KIOSK_BINARY_DIR) + "/demo";
  return fs::exists(dir + "/SEA.PCX") ? dir : "";
}

class SdlKioskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kKiosk)) GTEST_SKIP() << "the kiosk program is not built (no SDL2)";
    const std::string missing = host_test::MissingXTool();
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    out_ = kiosk_test::TestOutputDir() + "/host-" + info->name();
    fs::remove_all(out_);
    fs::create_directories(out_);
  }

  // An empty directory of this test's own: a kiosk without pictures or fonts.
  std::string EmptyDirectory() {
    const std::string dir = out_ + "/empty";
    fs::create_directories(dir);
    return dir;
  }

  // The demo pictures where they are built, else no pictures at all.
  std::string DemoOrEmptyPictures() {
    const std::string demo = DemoPictures();
    if (!demo.empty()) return demo;
    std::printf("no demo pictures built; comparing screens without pictures\n");
    return EmptyDirectory();
  }

  // The screens kiosk-tour captures (each time the kiosk starts waiting for a key) for a
  // script, in order.
  std::vector<Shot> TourShots(const std::string& pictures, const std::vector<std::string>& keys) {
    const std::string shots = out_ + "/tour";
    ChildOptions options;
    options.arguments = {kTour, "--dir", pictures, "--shots", shots};
    options.arguments.insert(options.arguments.end(), keys.begin(), keys.end());
    options.outputPath = out_ + "/tour.out";
    EXPECT_EQ(host_test::RunToEnd(options, 120s), 0) << host_test::ReadFile(options.outputPath);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(shots)) {
      const std::string name = entry.path().filename().string();
      if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
        files.push_back(entry.path());  // 001-MainMenu.png; not the contact sheet
      }
    }
    std::sort(files.begin(), files.end());
    std::vector<Shot> result;
    for (const fs::path& file : files) {
      std::optional<Frame> frame = host_test::ReadPng(file.string());
      EXPECT_TRUE(frame.has_value()) << file;
      if (!frame) continue;
      const std::string stem = file.stem().string();
      result.push_back(Shot{stem.substr(stem.find('-') + 1), std::move(*frame)});
    }
    return result;
  }

  std::unique_ptr<host_test::Child> StartKiosk(
      const host_test::XServer& x, const std::string& pictures,
      std::map<std::string, std::optional<std::string>> environment = {},
      const std::vector<std::string>& arguments = {}) {
    ChildOptions options;
    options.arguments = {kKiosk};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.directory = pictures;
    options.outputPath = out_ + "/kiosk.out";
    environment["DISPLAY"] = x.Display();
    environment["WAYLAND_DISPLAY"] = std::nullopt;
    if (environment.count("KIOSK_WINDOWED") == 0) environment["KIOSK_WINDOWED"] = std::nullopt;
    if (environment.count("SDL_AUDIODRIVER") == 0) environment["SDL_AUDIODRIVER"] = "dummy";
    options.environment = environment;
    auto child = std::make_unique<host_test::Child>(options);
    EXPECT_TRUE(child->Started()) << kKiosk;
    return child;
  }

  // A screen can be complete a little before the kiosk waits for its key (the last rows of a
  // line are blank, a line may hold a pause after it), and a key pressed before the wait is
  // flushed: keys go only after this.
  static bool PressWhenWaiting(const host_test::XServer& x, const std::vector<std::string>& keys) {
    std::this_thread::sleep_for(kSettle);
    return x.Keys(keys);
  }
  // Esc on the main menu: the kiosk ends, with status 0, within 10 s.
  void EndWithEsc(const host_test::XServer& x, host_test::Child& kiosk) {
    ASSERT_TRUE(PressWhenWaiting(x, {"Escape"}));
    const std::optional<int> status = kiosk.Wait(10s);
    ASSERT_TRUE(status.has_value()) << "the kiosk did not end after Esc";
    EXPECT_EQ(*status, 0) << KioskOutput();
  }

  std::string KioskOutput() { return host_test::ReadFile(out_ + "/kiosk.out"); }

  // Waits until the X screen shows the headless picture (outside leftOut, or only within
  // only); the last screenshot and the picture are left in the test's folder when it never
  // does.
  ::testing::AssertionResult WaitForScreen(const host_test::XServer& x, host_test::Child& kiosk,
                                           const Shot& expected, const std::string& what,
                                           const std::vector<Region>& leftOut = {},
                                           const std::vector<Region>& only = {},
                                           std::chrono::seconds limit = 60s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    host_test::Comparison last;
    std::optional<Frame> screen;
    int shots = 0;
    while (std::chrono::steady_clock::now() < end) {
      screen = x.Screenshot(out_ + "/screen.xwd");
      ++shots;
      if (screen) {
        last = host_test::CompareScreen(*screen, expected.frame, leftOut, only);
        if (last.Same()) return ::testing::AssertionSuccess();
      }
      if (!kiosk.Running()) {
        return ::testing::AssertionFailure() << "the kiosk ended before showing " << what << ":\n"
                                             << KioskOutput();
      }
      std::this_thread::sleep_for(100ms);
    }
    const std::string stem = out_ + "/" + what;
    hosts::WritePng(expected.frame, stem + "-headless.png");
    if (screen) {
      hosts::WritePng(
          host_test::PictureOnScreen(*screen, expected.frame.width, expected.frame.height),
          stem + "-sdl.png");
    }
    return ::testing::AssertionFailure()
           << "after " << shots << " screenshots the X screen never showed " << what << " ("
           << expected.name << ") as the headless host did: " << last.mismatches
           << " picture pixels differ (first: " << last.firstMismatch << "), " << last.barPixels
           << " pixels of the bars are not black; see " << stem << "-*.png";
  }

  // Waits until the screen shows expected's picture placed at window (a window's picture;
  // nothing is said of the rest of the screen). The last screenshot is left in last.
  ::testing::AssertionResult WaitForPlaced(const host_test::XServer& x, host_test::Child& kiosk,
                                           const hosts::Placement& window, const Shot& expected,
                                           std::optional<Frame>& last) {
    host_test::Comparison comparison;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < end && kiosk.Running()) {
      last = x.Screenshot(out_ + "/screen.xwd");
      if (last) {
        comparison = host_test::ComparePlaced(*last, window, expected.frame, {kSnowFace});
        if (comparison.mismatches == 0) return ::testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(100ms);
    }
    return ::testing::AssertionFailure()
           << comparison.mismatches << " picture pixels differ (first: " << comparison.firstMismatch
           << ")\n"
           << KioskOutput();
  }

  std::string out_;
};

TEST_F(SdlKioskTest, ScreensMatchTheHeadlessHostAndEscEndsWithZero) {
  const std::string pictures = DemoOrEmptyPictures();
  const std::vector<Shot> shots =
      TourShots(pictures, {"Ctrl+Alt+Del", "wait=2", "2", "1", "x", "Esc"});
  ASSERT_EQ(shots.size(), 5u) << "the tour's screens";
  ASSERT_EQ(shots[0].name, "MainMenu");
  ASSERT_EQ(shots[2].name, "MembersMenu");
  ASSERT_EQ(shots[3].name, "GroupPage1");
  ASSERT_EQ(shots[4].name, "MainMenu");

  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  auto kiosk = StartKiosk(x, pictures);
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
  // Full screen: no pointer over the pictures, and the keyboard the kiosk's alone.
  EXPECT_TRUE(x.PointerHidden());
  EXPECT_TRUE(x.KeyboardHeld());

  // Ctrl+Alt+Delete in the main menu's wait: the notice over the snow box, then the menu.
  ASSERT_TRUE(PressWhenWaiting(x, {"ctrl+alt+Delete"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[1], "warm-boot-notice", {}, {kSnowBox}, 10s));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu-after-notice", {kSnowFace}, {}, 10s));

  ASSERT_TRUE(PressWhenWaiting(x, {"2"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[2], "members-menu"));
  ASSERT_TRUE(PressWhenWaiting(x, {"1"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[3], "group-page-1"));
  ASSERT_TRUE(PressWhenWaiting(x, {"x"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[4], "main-menu-again", {kSnowFace}));

  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
}

// A click on a menu item, as a mouse or a touch screen's tap gives it, opens what the item's
// key opens; a click off a sub-menu's items takes it back.
TEST_F(SdlKioskTest, AClickOnAMenuItemOpensItsSubMenuAndAClickBesideItGoesBack) {
  const std::string pictures = DemoOrEmptyPictures();
  const std::vector<Shot> shots = TourShots(pictures, {"2", "x", "Esc"});
  ASSERT_EQ(shots.size(), 3u) << "the tour's screens";
  ASSERT_EQ(shots[1].name, "MembersMenu");

  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  auto kiosk = StartKiosk(x, pictures);
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
  // The picture fills the 1600 x 1000 screen's height, 1333 x 1000 from (133, 0).
  const hosts::Placement p{133, 0, 1333, 1000};
  auto onScreen = [&](int px, int py) {
    return std::pair{p.x + (2 * px + 1) * p.width / 1280, p.y + (2 * py + 1) * p.height / 960};
  };
  const presentation::Rectangle item = presentation::BoxedLinePanel(MainMenuItem(1));
  std::this_thread::sleep_for(kSettle);
  const auto [itemX, itemY] = onScreen((item.x1 + item.x2) / 2, (item.y1 + item.y2) / 2);
  ASSERT_TRUE(x.Click(itemX, itemY));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[1], "members-menu"));
  std::this_thread::sleep_for(kSettle);
  const auto [besideX, besideY] = onScreen(5, 5);
  ASSERT_TRUE(x.Click(besideX, besideY));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[2], "main-menu-again", {kSnowFace}));

  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
}

TEST_F(SdlKioskTest, WithoutPicturesTheMenuIsDrawnOnBlackAndEscEndsWithZero) {
  const std::string pictures = EmptyDirectory();
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  const Frame& menu = shots[0].frame;
  const long black = std::count(menu.pixels.begin(), menu.pixels.end(), 0u);
  ASSERT_GT(black, static_cast<long>(menu.pixels.size()) / 2) << "the screen is mostly black";
  ASSERT_LT(black, static_cast<long>(menu.pixels.size())) << "text and panels are drawn";

  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  auto kiosk = StartKiosk(x, pictures);
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu-without-pictures", {kSnowFace}));
  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
}

TEST_F(SdlKioskTest, DirNamesWhereThePicturesAreWhereverTheKioskStarts) {
  const std::string demo = DemoPictures();
  if (demo.empty()) GTEST_SKIP() << "no demo pictures built";
  const std::vector<Shot> shots = TourShots(demo, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  // Started in a folder without pictures, the kiosk shows the main menu's picture from --dir.
  auto kiosk = StartKiosk(x, EmptyDirectory(), {}, {"--dir", demo});
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu-from-dir", {kSnowFace}));
  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));

  // A command line it cannot use ends it at once with EX_USAGE and the usage.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--dir"}, std::vector<std::string>{"--frobnicate"}}) {
    ChildOptions options;
    options.arguments = {kKiosk};
    options.arguments.insert(options.arguments.end(), wrong.begin(), wrong.end());
    options.outputPath = out_ + "/usage.out";
    options.environment = {{"DISPLAY", x.Display()}, {"SDL_AUDIODRIVER", "dummy"}};
    EXPECT_EQ(host_test::RunToEnd(options, 10s), 64) << wrong.back();
    EXPECT_NE(host_test::ReadFile(options.outputPath).find("usage: kiosk"), std::string::npos)
        << wrong.back();
  }
  // A folder that is not there: one line, EX_NOINPUT, before any window opens.
  ChildOptions nowhere;
  nowhere.arguments = {kKiosk, "--dir", out_ + "/nowhere"};
  nowhere.outputPath = out_ + "/nowhere.out";
  nowhere.environment = {{"DISPLAY", x.Display()}, {"SDL_AUDIODRIVER", "dummy"}};
  EXPECT_EQ(host_test::RunToEnd(nowhere, 10s), 66);
  EXPECT_EQ(host_test::ReadFile(nowhere.outputPath),
            "kiosk: no such folder " + out_ + "/nowhere (No such file or directory)\n");
  // --help is no mistake: the usage, and success.
  ChildOptions help;
  help.arguments = {kKiosk, "--help"};
  help.outputPath = out_ + "/help.out";
  EXPECT_EQ(host_test::RunToEnd(help, 10s), 0);
  EXPECT_NE(host_test::ReadFile(help.outputPath).find("usage: kiosk [--booth]"), std::string::npos);
}

TEST_F(SdlKioskTest, ReportStartupGivesTheMillisecondsToTheFirstFrameAndToTheFirstPicture) {
  const std::string demo = DemoPictures();
  if (demo.empty()) GTEST_SKIP() << "no demo pictures built";
  const std::vector<Shot> shots = TourShots(demo, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  auto kiosk = StartKiosk(x, demo, {{"KIOSK_REPORT_STARTUP", "1"}});
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
  ASSERT_TRUE(PressWhenWaiting(x, {"Escape"}));
  ASSERT_TRUE(kiosk->Wait(10s).has_value()) << "the kiosk did not end after Esc";
  const std::string output = KioskOutput();
  const auto Milliseconds = [&](const std::string& line) -> double {
    const std::size_t at = output.find(line);
    if (at == std::string::npos) return -1;
    double ms = -1;
    if (std::sscanf(output.c_str() + at + line.size(), "%lf ms", &ms) != 1) return -1;
    return ms;
  };
  const double frame = Milliseconds("kiosk: first frame presented after ");
  const double picture = Milliseconds("kiosk: first frame showing SEA.PCX presented after ");
  EXPECT_GT(frame, 0) << output;
  // A quick boot's first frame is the picture itself.
  EXPECT_GE(picture, frame) << output;
  // The picture's line comes once, after the first frame's.
  EXPECT_LT(output.find("first frame presented"), output.find("first frame showing"));
  EXPECT_EQ(output.find("first frame showing", output.find("first frame showing") + 1),
            std::string::npos);
}

// A windowed kiosk shows the screen in a window of its own size, and when the window is made
// larger, in its new middle: the frames are drawn anew, in pixels shared with the X server at
// the new size.
TEST_F(SdlKioskTest, KioskWindowedShowsTheScreenInAWindowOfItsOwnSizeAndInItsMiddleWhenLarger) {
  const std::string pictures = EmptyDirectory();
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  auto kiosk = StartKiosk(x, pictures, {{"KIOSK_WINDOWED", "1"}});
  host_test::Child& windowed = *kiosk;
  // 640 x 480 is the largest whole multiple within nine tenths of a 1600 x 1000 screen; with
  // no window manager SDL centres the window itself.
  const hosts::Placement window{480, 260, 640, 480};
  std::optional<Frame> screen;
  ASSERT_TRUE(WaitForPlaced(x, windowed, window, shots[0], screen));
  // An ordinary window: the pointer shows over it, and the keyboard is left to the session.
  EXPECT_FALSE(x.PointerHidden());
  EXPECT_FALSE(x.KeyboardHeld());
  // Around the window the desktop (the root window's weave) still shows.
  long desktop = 0;
  for (int y = 0; y < window.y; ++y) {
    for (int xx = 0; xx < screen->width; ++xx) desktop += screen->At(xx, y) != 0;
  }
  EXPECT_GT(desktop, window.y * screen->width / 5) << "non-black pixels above the window";
  // With no window manager the window keeps its place and takes the size asked; at 1280 x 720
  // the picture fills its height, 960 x 720 between bars.
  ASSERT_TRUE(x.ResizeWindow("kiosk", 1280, 720));
  EXPECT_TRUE(WaitForPlaced(x, windowed, hosts::Placement{window.x + 160, window.y, 960, 720},
                            shots[0], screen))
      << "after the window was made 1280 x 720";
  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, windowed));
}

// F9 shows the screen at twice the full-screen scale around what the visitor uses (a
// sub-menu's panel here), the arrows move it while it is on (and do not reach the kiosk), and
// F9 again shows the whole screen.
TEST_F(SdlKioskTest, F9MagnifiesAroundThePanelAndTheArrowsPanIt) {
  const std::string pictures = DemoOrEmptyPictures();
  const std::vector<Shot> shots = TourShots(pictures, {"2", "x", "Esc"});
  ASSERT_EQ(shots.size(), 3u) << "the tour's screens";
  ASSERT_EQ(shots[1].name, "MembersMenu");
  // What the magnifier follows on the sub-menu, from the events of the same run on the
  // headless host (here, in this process) up to the sub-menu's wait.
  hosts::HeadlessOptions run;
  run.script = {"2", "x", "Esc"};
  run.directory = pictures;
  run.limitSeconds = 1200;
  const hosts::HeadlessHost& headless = kiosk_test::PowerOnMachine(run);
  ASSERT_EQ(presentation::RunKiosk(), 0);
  hosts::Magnifier model;
  int waits = 0;
  for (const hosts::event_log::TimedEvent& event : headless.Events()) {
    if (waits == 2) break;
    model.Observe(event.event);
    if (std::holds_alternative<events::KeyWaitBegins>(event.event)) ++waits;
  }
  ASSERT_EQ(waits, 2) << "the main menu's wait and the sub-menu's";
  const hosts::Placement full{133, 0, 1333, 1000};
  auto view = [&] {
    return hosts::MagnifiedPlacement(full, kScreenWidth, kScreenHeight, 640, 480, *model.Centre());
  };

  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  auto kiosk = StartKiosk(x, pictures);
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
  ASSERT_TRUE(PressWhenWaiting(x, {"2"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[1], "members-menu"));
  std::optional<Frame> screen;
  ASSERT_TRUE(PressWhenWaiting(x, {"F9"}));
  model.Press(hosts::Magnifier::Key::Toggle);
  ASSERT_TRUE(WaitForPlaced(x, *kiosk, view(), shots[1], screen)) << "magnified";
  ASSERT_TRUE(x.Keys({"Right", "Down"}));
  model.Press(hosts::Magnifier::Key::Right);
  model.Press(hosts::Magnifier::Key::Down);
  ASSERT_TRUE(WaitForPlaced(x, *kiosk, view(), shots[1], screen)) << "panned";
  ASSERT_TRUE(x.Keys({"F9"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[1], "members-menu-whole"))
      << "the arrows went to the magnifier, not to the sub-menu";
  ASSERT_TRUE(PressWhenWaiting(x, {"x"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[2], "main-menu-again", {kSnowFace}));
  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
}

// An X server that cannot share memory with the kiosk (as over a network) is sent its frames
// through SDL's window surface, and shows the same screens.
TEST_F(SdlKioskTest, AServerWithoutSharedMemoryShowsTheSameScreens) {
  const std::string pictures = DemoOrEmptyPictures();
  const std::vector<Shot> shots = TourShots(pictures, {"2", "x", "Esc"});
  ASSERT_EQ(shots.size(), 3u) << "the tour's screens";
  host_test::XServer x(kScreenWidth, kScreenHeight, {"-extension", "MIT-SHM"});
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  auto kiosk = StartKiosk(x, pictures);
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
  ASSERT_TRUE(PressWhenWaiting(x, {"2"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[1], "members-menu"));
  ASSERT_TRUE(PressWhenWaiting(x, {"x"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[2], "main-menu-again", {kSnowFace}));
  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
}

TEST_F(SdlKioskTest, SigtermAndSigintSwitchTheMachineOffWithZero) {
  const std::string pictures = EmptyDirectory();
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    auto kiosk = StartKiosk(x, pictures);
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
    const auto sent = std::chrono::steady_clock::now();
    kiosk->Signal(signal);
    const std::optional<int> status = kiosk->Wait(5s);
    ASSERT_TRUE(status.has_value()) << "the kiosk did not end";
    EXPECT_EQ(*status, 0) << KioskOutput();
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 2s) << "it ends at once";
  }
}

TEST_F(SdlKioskTest, TheKeypadFollowsTheSessionsNumLockAtStartAndAtEachToggle) {
  const std::string pictures = EmptyDirectory();
  // Without pictures a menu left behind shows through the next one, so each screen is
  // compared with the headless host's after the same keys.
  const std::vector<Shot> shots = TourShots(pictures, {"Down", "2", "Down", "2", "Esc", "Esc"});
  ASSERT_EQ(shots.size(), 6u);
  ASSERT_EQ(shots[2].name, "MembersMenu");
  ASSERT_EQ(shots[3].name, "MainMenu");
  ASSERT_EQ(shots[4].name, "MembersMenu");
  // The keypad's 2 key. X names it after its meaning without Num Lock, the name it has
  // whatever the lock's state, so that xdotool sends the key as it is.
  const std::string keypad2 = "KP_Down";
  for (const bool onAtStart : {true, false}) {
    SCOPED_TRACE(onAtStart ? "Num Lock on at start" : "Num Lock off at start");
    host_test::XServer x(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    if (onAtStart) {
      ASSERT_TRUE(x.Keys({"Num_Lock"}));  // the server starts with it off
    }
    auto kiosk = StartKiosk(x, pictures);
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
    if (!onAtStart) {
      // The keypad's 2 is the Down key: the main menu stays.
      ASSERT_TRUE(PressWhenWaiting(x, {keypad2}));
      std::this_thread::sleep_for(2 * kSettle);
      ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[1], "main-menu-after-down", {kSnowFace}, {}, 5s));
      ASSERT_TRUE(x.Keys({"Num_Lock"}));
    }
    ASSERT_TRUE(PressWhenWaiting(x, {keypad2}));
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[2], "members-menu-from-the-keypad"));
    // Num Lock off: the same key is Down, which leaves the sub-menu.
    ASSERT_TRUE(PressWhenWaiting(x, {"Num_Lock", keypad2}));
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[3], "main-menu-after-num-lock-off", {kSnowFace}));
    // On again: the digit again.
    ASSERT_TRUE(PressWhenWaiting(x, {"Num_Lock", keypad2}));
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[4], "members-menu-after-num-lock-on"));
    ASSERT_TRUE(PressWhenWaiting(x, {"Escape"}));
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[5], "main-menu-at-the-end", {kSnowFace}));
    ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
  }
}

// Whether the window manager came before the kiosk (a desktop that is up, as at boot) or after
// it (a session whose window manager starts late, or is restarted), the kiosk ends up full
// screen and above other windows.
TEST_F(SdlKioskTest, AWindowOpenedOverTheKioskIsCoveredAgainAndTheNextKeyIsTheKiosks) {
  for (const char* tool : {"openbox", "xlogo"}) {
    if (host_test::FindProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  }
  const std::string pictures = EmptyDirectory();
  const std::vector<Shot> shots = TourShots(pictures, {"2", "Esc", "Esc"});
  ASSERT_EQ(shots.size(), 3u);
  ASSERT_EQ(shots[1].name, "MembersMenu");
  for (const bool managerFirst : {true, false}) {
    SCOPED_TRACE(managerFirst ? "the window manager before the kiosk"
                              : "the window manager after the kiosk");
    host_test::XServer x(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    std::unique_ptr<host_test::Child> kiosk;
    if (!managerFirst) {
      kiosk = StartKiosk(x, pictures);
      ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu-before-openbox", {kSnowFace}));
    }
    ChildOptions wm;
    wm.arguments = {host_test::FindProgram("openbox")};
    wm.environment = {{"DISPLAY", x.Display()}};
    wm.outputPath = out_ + "/openbox.out";
    host_test::Child openbox(wm);
    const auto wmEnd = std::chrono::steady_clock::now() + 10s;
    while (!x.WindowManagerRunning() && std::chrono::steady_clock::now() < wmEnd) {
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(x.WindowManagerRunning()) << host_test::ReadFile(wm.outputPath);
    // It announces itself before it has taken over the screen.
    std::this_thread::sleep_for(kSettle);
    if (managerFirst) kiosk = StartKiosk(x, pictures);
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
    std::this_thread::sleep_for(kSettle);
    // What the window manager made of the kiosk's window.
    const std::vector<std::string> state = x.WindowState("kiosk");
    for (const char* wanted : {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE"}) {
      EXPECT_NE(std::find(state.begin(), state.end(), wanted), state.end())
          << wanted << " is not in the kiosk window's _NET_WM_STATE";
    }
    // A window opens where the window manager puts new windows: in front, with the keyboard.
    ChildOptions logo;
    logo.arguments = {host_test::FindProgram("xlogo"), "-geometry", "500x400+300+200"};
    logo.environment = {{"DISPLAY", x.Display()}};
    host_test::Child xlogo(logo);
    ASSERT_TRUE(x.WaitForWindow("xlogo")) << "xlogo did not appear";
    // Within a second the whole kiosk is seen again and it takes the next key.
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu-over-xlogo", {kSnowFace}, {}, 1s));
    ASSERT_TRUE(x.Keys({"2"}));
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[1], "members-menu-over-xlogo", {}, {}, 10s));
    ASSERT_TRUE(PressWhenWaiting(x, {"Escape"}));
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[2], "main-menu-again", {kSnowFace}));
    ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
  }
}

TEST_F(SdlKioskTest, WhenTheXServerDiesTheKioskEndsWithinTwoSecondsWithAFailure) {
  const std::string pictures = EmptyDirectory();
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  constexpr int kTries = 20;
  int prompt = 0;
  for (int i = 0; i < kTries; ++i) {
    // A crash half of the time, an orderly shutdown of the server the other half.
    const int signal = i % 2 == 0 ? SIGKILL : SIGTERM;
    SCOPED_TRACE("try " + std::to_string(i + 1) + ", " + strsignal(signal));
    host_test::XServer x(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    auto kiosk = StartKiosk(x, pictures);
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
    const auto killed = std::chrono::steady_clock::now();
    x.Stop(signal);
    const std::optional<int> status = kiosk->Wait(2s);
    const auto took = std::chrono::steady_clock::now() - killed;
    EXPECT_TRUE(status.has_value()) << "the kiosk still runs 2 s after its X server ended";
    if (!status) continue;
    EXPECT_GT(*status, 0) << "an exit status, not a signal, and not success:\n" << KioskOutput();
    EXPECT_NE(KioskOutput().find("connection to the X server was lost"), std::string::npos)
        << KioskOutput();
    if (*status > 0 && took <= 2s) ++prompt;
  }
  RecordProperty("prompt_exits", std::to_string(prompt) + " of " + std::to_string(kTries));
  EXPECT_EQ(prompt, kTries);
}

// The server lost while SDL is still starting (0 to 29 ms after the kiosk): the kiosk's own
// line and status 75 as later, or, when the server was gone before SDL reached it, no display
// at all (69); never Xlib's own handler, which ends it with status 1.
TEST_F(SdlKioskTest, AnXServerLostDuringStartUpEndsTheKioskWithItsOwnLine) {
  const std::string pictures = EmptyDirectory();
  int lost = 0;
  for (int delayMs = 0; delayMs < 30; delayMs += 1) {
    SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms after the start");
    host_test::XServer x(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    // The display's number stays taken until the kiosk has ended: CTest runs other tests at
    // once, and their Xvfb would take a number just freed, where a kiosk not yet connected
    // would find it. Xvfb takes no number whose lock file names a live process.
    const std::string lock = "/tmp/.X" + x.Display().substr(1) + "-lock";
    auto kiosk = StartKiosk(x, pictures);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    std::ofstream(lock) << std::setw(10) << ::getpid() << "\n";
    x.Stop(SIGKILL);
    const std::optional<int> status = kiosk->Wait(10s);
    fs::remove(lock);
    ASSERT_TRUE(status.has_value()) << "the kiosk still runs 10 s after its X server ended";
    const std::string output = KioskOutput();
    EXPECT_EQ(output.find("XIO"), std::string::npos) << output;
    if (*status == hosts::sdl::kDisplayLostStatus) {
      ++lost;
      EXPECT_NE(output.find("connection to the X server was lost"), std::string::npos) << output;
    } else {
      EXPECT_EQ(*status, hosts::SdlHost::kNoDisplayStatus) << output;
      EXPECT_NE(output.find("no display found"), std::string::npos) << output;
    }
  }
  RecordProperty("lost_after_connecting", std::to_string(lost) + " of 30");
}

// Without a session bus, nothing is started to make one: a dbus-launch first on PATH would
// leave a mark.
TEST_F(SdlKioskTest, WithoutASessionBusNoDbusLaunchIsRun) {
  const std::string bin = out_ + "/bin";
  const std::string mark = out_ + "/dbus-launch-ran";
  fs::create_directories(bin);
  std::ofstream(bin + "/dbus-launch") << "#!/bin/sh\ntouch '" << mark << "'\nexit 1\n";
  fs::permissions(bin + "/dbus-launch", fs::perms::owner_all);
  const std::string runtime = out_ + "/runtime";
  fs::create_directories(runtime);
  const std::string pictures = EmptyDirectory();
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  const char* path = std::getenv("PATH");
  auto kiosk = StartKiosk(x, pictures,
                          {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                           {"XDG_RUNTIME_DIR", runtime},
                           {"PATH", bin + ":" + (path != nullptr ? path : "/usr/bin:/bin")}});
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
  EXPECT_FALSE(fs::exists(mark)) << "dbus-launch was run";
}

TEST_F(SdlKioskTest, AWindowManagerThatNeverShowsTheWindowEndsTheKioskWithAFailure) {
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  const host_test::StuckWindowManager manager(x);
  ASSERT_TRUE(manager.Ready());
  auto kiosk = StartKiosk(x, EmptyDirectory());
  const std::optional<int> status = kiosk->Wait(hosts::sdl::kWindowOpenLimit + 5s);
  ASSERT_TRUE(status.has_value()) << "the kiosk still waits for its window to be shown";
  EXPECT_EQ(*status, hosts::sdl::kDisplayLostStatus) << KioskOutput();
  EXPECT_NE(KioskOutput().find("has not shown the kiosk's window"), std::string::npos)
      << KioskOutput();
}

TEST_F(SdlKioskTest, TheOperatorReadsOneLineEachForStartNoSoundAGlyphFileAMissingPictureAndStop) {
  const std::string pictures = EmptyDirectory();
  // A glyph file of a size no glyph file has.
  std::ofstream(pictures + "/HSpe.Fnt") << std::string(200, 'x');
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  // ALSA on a card no machine has: ALSA's library complains on standard error, SDL fails.
  // A sanitizer build's leak checker keeps its list of suppressions to itself.
  auto kiosk = StartKiosk(x, pictures,
                          {{"SDL_AUDIODRIVER", "alsa"},
                           {"AUDIODEV", "hw:99"},
                           {"LSAN_OPTIONS", "print_suppressions=0"}});
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
  const std::string output = KioskOutput();
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < output.size();) {
    const std::size_t end = output.find('\n', at);
    lines.push_back(output.substr(at, end - at));
    at = end == std::string::npos ? output.size() : end + 1;
  }
  // Once the main menu waits, each picture the presentation opens is named as missing.
  constexpr std::size_t kPictures = 13;
  ASSERT_EQ(lines.size(), 5u + kPictures) << output;
  for (std::size_t i = 4; i < 4 + kPictures; ++i) {
    EXPECT_TRUE(lines[i].starts_with("kiosk: picture ")) << lines[i];
    EXPECT_TRUE(lines[i].ends_with(") is missing from .")) << lines[i];
  }
  lines.erase(lines.begin() + 4, lines.begin() + 4 + kPictures);
  EXPECT_EQ(lines[0], "kiosk: started, pictures from .") << output;
  EXPECT_EQ(lines[1],
            "kiosk: glyph file HSpe.Fnt rejected (its size or header does not fit); the built-in "
            "glyphs are used")
      << output;
  // No pictures: the main menu's is not there.
  EXPECT_EQ(lines[2], "kiosk: picture SEA.PCX is missing from .; the screen shows without it")
      << output;
  // The sound device is looked for once the first screen after the boot is shown.
  EXPECT_TRUE(lines[3].starts_with("kiosk: no sound device (")) << output;
  EXPECT_TRUE(lines[3].ends_with("); running silent")) << output;
  EXPECT_EQ(lines[4], "kiosk: stopped with status 0") << output;
}

// The program stops with Runtime error 100 on a glyph file shorter than its header; the line
// before the program's own names the file (as it is spelt in the folder) and why.
TEST_F(SdlKioskTest, AGlyphFileShorterThanItsHeaderIsNamedBeforeTheProgramsRuntimeError) {
  struct Case {
    const char* file;
    int size;
  };
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  for (const Case& c : {Case{"HanJa.Fnt", 31}, Case{"hspe.fnt", 0}, Case{"SPECIAL.FNT", 10}}) {
    SCOPED_TRACE(c.file);
    const std::string pictures = out_ + "/glyphs-" + c.file;
    fs::create_directories(pictures);
    std::ofstream(pictures + "/" + c.file, std::ios::binary) << std::string(c.size, 'H');
    auto kiosk = StartKiosk(x, pictures);
    const std::optional<int> status = kiosk->Wait(20s);
    ASSERT_TRUE(status.has_value()) << "the kiosk did not end";
    EXPECT_EQ(*status, 100) << KioskOutput();
    const std::string line = "kiosk: Runtime error 100 while reading the glyph file " +
                             std::string(c.file) + ": it is " + std::to_string(c.size) +
                             " bytes, shorter than its 32-byte header (cut short or damaged)";
    EXPECT_NE(KioskOutput().find(line + "\nRuntime error 100\nkiosk: stopped with status 100\n"),
              std::string::npos)
        << KioskOutput();
  }
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(SdlKioskTest, TheLogAndTheOperatorsLinesNameAMissingAndACutShortPicture) {
  const std::string demo = DemoPictures();
  if (demo.empty()) GTEST_SKIP() << "no demo pictures built";
  struct Case {
    const char* what;
    bool cutShort;  // else missing
    int status;
    const char* line;  // on standard error
  };
  for (const Case& c :
       {Case{"missing", false, 0, "kiosk: picture SEA.PCX is missing from "},
        Case{"cut short", true, 100,
             "kiosk: Runtime error 100 while loading the picture SEA.PCX: it ends before its "
             "picture does (cut short or damaged)"}}) {
    SCOPED_TRACE(c.what);
    const std::string pictures = out_ + "/pictures-" + (c.cutShort ? "cut" : "missing");
    fs::remove_all(pictures);
    fs::copy(demo, pictures);
    if (c.cutShort) {
      fs::resize_file(pictures + "/SEA.PCX", 3000);
    } else {
      fs::remove(pictures + "/SEA.PCX");
    }
    host_test::XServer x(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    const std::string log = pictures + ".jsonl";
    const auto started = std::chrono::system_clock::now();
    auto kiosk = StartKiosk(x, EmptyDirectory(), {}, {"--dir", pictures, "--log", log});
    if (!c.cutShort) {
      // On the main menu without its picture Esc ends it.
      const auto end = std::chrono::steady_clock::now() + 30s;
      while (host_test::ReadFile(log).find("key-wait-begin") == std::string::npos &&
             std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(100ms);
      }
      ASSERT_TRUE(PressWhenWaiting(x, {"Escape"}));
    }
    const std::optional<int> status = kiosk->Wait(20s);
    ASSERT_TRUE(status.has_value()) << "the kiosk did not end";
    EXPECT_EQ(*status, c.status) << KioskOutput();
    EXPECT_NE(KioskOutput().find(c.line), std::string::npos) << KioskOutput();
    if (c.cutShort) {
      // The program's own words come right after.
      EXPECT_NE(KioskOutput().find(std::string(c.line) + "\nRuntime error 100\n"),
                std::string::npos)
          << KioskOutput();
    }

    // Each line reads back as an event with the wall-clock time of the run beside it.
    const std::vector<std::string> lines = LinesOf(host_test::ReadFile(log));
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> withoutClock;
    for (const std::string& line : lines) {
      const auto read = kiosk_test::ParseLogLine(line);
      ASSERT_TRUE(read.has_value()) << line;
      // The run's start line is the kiosk's own.
      if (!std::holds_alternative<events::RunStarted>(read->event)) {
        withoutClock.push_back(*hosts::event_log::FormatLine(0, read->event));
      }
      const std::size_t at = line.find("\"clock\":\"");
      ASSERT_NE(at, std::string::npos) << line;
      std::tm when{};
      ASSERT_NE(strptime(line.c_str() + at + 9, "%Y-%m-%dT%H:%M:%S", &when), nullptr) << line;
      const auto logged = std::chrono::system_clock::from_time_t(timegm(&when));
      EXPECT_GE(logged, std::chrono::floor<std::chrono::seconds>(started)) << line;
      EXPECT_LE(logged, std::chrono::system_clock::now()) << line;
    }
    if (c.cutShort) {
      // The same events as the tour's log of the same folder (the emulated times may differ
      // by the host's time slices).
      ChildOptions tour;
      const std::string tourLog = out_ + "/tour.jsonl";
      tour.arguments = {kTour, "--dir", pictures, "--log", tourLog};
      EXPECT_EQ(host_test::RunToEnd(tour, 60s), 100);
      std::vector<std::string> tourEvents;
      for (const std::string& line : LinesOf(host_test::ReadFile(tourLog))) {
        tourEvents.push_back(
            *hosts::event_log::FormatLine(0, kiosk_test::ParseLogLine(line)->event));
      }
      EXPECT_EQ(withoutClock, tourEvents);
    } else {
      EXPECT_NE(std::find(withoutClock.begin(), withoutClock.end(),
                          *hosts::event_log::FormatLine(0, events::PictureFailed{"SEA.PCX"})),
                withoutClock.end())
          << host_test::ReadFile(log);
    }
  }
}

TEST_F(SdlKioskTest, WithoutADisplayItSaysSoInOneLineAndFails) {
  struct Case {
    const char* what;
    std::optional<std::string> videoDriver;
  };
  for (const Case& c :
       {Case{"no X and no Wayland", std::nullopt}, Case{"only SDL's offscreen driver", "offscreen"},
        Case{"only SDL's dummy driver", "dummy"}}) {
    ChildOptions options;
    options.arguments = {kKiosk};
    options.directory = EmptyDirectory();
    options.outputPath = out_ + "/no-display.out";
    options.environment = {{"DISPLAY", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"SDL_VIDEODRIVER", c.videoDriver},
                           {"SDL_AUDIODRIVER", "dummy"}};
    const int status = host_test::RunToEnd(options, 20s);
    const std::string output = host_test::ReadFile(options.outputPath);
    EXPECT_NE(status, 0) << c.what;
    EXPECT_NE(status, -1) << c.what << ": it did not end";
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << c.what << ":\n" << output;
    EXPECT_NE(output.find("no display"), std::string::npos) << c.what << ":\n" << output;
    EXPECT_NE(output.find("kiosk-tour"), std::string::npos) << c.what << ":\n" << output;
  }
}

TEST_F(SdlKioskTest, CtrlAltDelOutsideTheMenuWaitBeepsThreeThenFiveKilohertz) {
  const std::string pictures = EmptyDirectory();
  const std::vector<Shot> shots = TourShots(pictures, {"2", "Esc", "Esc"});
  ASSERT_EQ(shots.size(), 3u);
  ASSERT_EQ(shots[1].name, "MembersMenu");
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  const std::string recording = out_ + "/speaker.raw";
  auto kiosk = StartKiosk(
      x, pictures,
      {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording}, {"SDL_DISKAUDIODELAY", "0"}});
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
  ASSERT_TRUE(PressWhenWaiting(x, {"2"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[1], "members-menu"));
  ASSERT_TRUE(PressWhenWaiting(x, {"ctrl+alt+Delete"}));  // the beep ends within 300 ms
  ASSERT_TRUE(PressWhenWaiting(x, {"Escape"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[2], "main-menu-again", {kSnowFace}));
  ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));

  const std::vector<std::int16_t> samples = host_test::RecordedSamples(recording);
  const int rate = hosts::sdl::kSpeakerRate;
  const std::vector<host_test::Tone> tones = host_test::TonesIn(samples, rate);
  for (std::size_t i = 0; i < tones.size(); ++i) {
    RecordProperty("tone" + std::to_string(i + 1),
                   std::to_string(tones[i].hz) + " Hz, " + std::to_string(tones[i].length) +
                       " samples from sample " + std::to_string(tones[i].start));
  }
  ASSERT_EQ(tones.size(), 2u) << "stretches of sound in " << samples.size() << " samples";
  EXPECT_NEAR(tones[0].hz, 3000, 3000 * 0.02) << "the first tone";
  EXPECT_NEAR(tones[1].hz, 5000, 5000 * 0.02) << "the second tone";
  auto ms = [=](std::size_t n) { return 1000.0 * static_cast<double>(n) / rate; };
  EXPECT_NEAR(ms(tones[0].length), 100, 25) << "the first tone's length in ms";
  EXPECT_NEAR(ms(tones[1].length), 100, 25) << "the second tone's length in ms";
  EXPECT_NEAR(ms(tones[1].start - tones[0].start - tones[0].length), 100, 25)
      << "the silence between them in ms";
  // The recording keeps to real time: about as long as the kiosk ran, not a flood.
  EXPECT_LT(ms(samples.size()), 120'000) << "length of the recording in ms";
}

}  // namespace

namespace {

// The events of a kiosk's log, each line read back (a line that is not one fails the test).
std::vector<events::Event> LoggedEvents(const std::string& log) {
  std::vector<events::Event> read;
  for (const std::string& line : LinesOf(host_test::ReadFile(log))) {
    const auto event = kiosk_test::ParseLogLine(line);
    EXPECT_TRUE(event.has_value()) << line;
    if (event) read.push_back(event->event);
  }
  return read;
}

// Each run of the log: from its start line to the exit line that ends it (nothing between
// them once the run has ended), as pairs of the pictures and the exit status; -1 for a run
// that has no exit line.
std::vector<std::pair<std::string, int>> Runs(const std::vector<events::Event>& logged) {
  std::vector<std::pair<std::string, int>> runs;
  for (const events::Event& event : logged) {
    if (const auto* start = std::get_if<events::RunStarted>(&event)) {
      runs.emplace_back(start->pictures, -1);
    } else if (const auto* exit = std::get_if<events::Exit>(&event)) {
      if (!runs.empty()) runs.back().second = exit->status;
    }
  }
  return runs;
}

}  // namespace

// In booth mode Esc on the main menu switches the machine on again in the same process and
// window; the next visitor finds the kiosk as after a start. The staff's chord ends it.
TEST_F(SdlKioskTest, InBoothModeEscStartsTheKioskAgainInTheSameWindowAndTheStaffsChordEndsIt) {
  const std::string pictures = DemoOrEmptyPictures();
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  const std::vector<Shot> members = TourShots(pictures, {"2", "Esc", "Esc"});
  ASSERT_EQ(members.size(), 3u);
  ASSERT_EQ(members[1].name, "MembersMenu");

  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  const std::string log = out_ + "/booth.jsonl";
  auto kiosk = StartKiosk(x, pictures, {}, {"--booth", "--log", log});
  ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
  for (int visitor = 1; visitor <= 2; ++visitor) {
    SCOPED_TRACE("Esc number " + std::to_string(visitor));
    ASSERT_TRUE(PressWhenWaiting(x, {"Escape"}));
    // The restart's boot is over in milliseconds; the menu is back, with its keys.
    std::this_thread::sleep_for(2 * kSettle);
    ASSERT_TRUE(kiosk->Running()) << KioskOutput();
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu-again", {kSnowFace}, {}, 10s));
  }
  ASSERT_TRUE(PressWhenWaiting(x, {"2"}));
  ASSERT_TRUE(WaitForScreen(x, *kiosk, members[1], "members-menu-after-restarts", {}, {}, 10s));
  // Part of the chord is an ordinary key press: the kiosk goes on.
  ASSERT_TRUE(x.Keys({"ctrl+alt+End", "shift+End"}));
  std::this_thread::sleep_for(kSettle);
  ASSERT_TRUE(kiosk->Running()) << KioskOutput();
  ASSERT_TRUE(x.Keys({"ctrl+alt+shift+End"}));
  const std::optional<int> status = kiosk->Wait(5s);
  ASSERT_TRUE(status.has_value()) << "the staff's chord did not end the kiosk";
  EXPECT_EQ(*status, 0) << KioskOutput();

  const std::string output = KioskOutput();
  std::size_t restarts = 0;
  for (std::size_t at = 0;
       (at = output.find("booth mode switches the machine on again", at)) != std::string::npos;
       ++at) {
    ++restarts;
  }
  EXPECT_EQ(restarts, 2u) << output;
  EXPECT_NE(output.find("kiosk: ended by the staff's key chord Ctrl+Alt+Shift+End\n"
                        "kiosk: stopped with status 0\n"),
            std::string::npos)
      << output;
  // Three runs in the log, each begun and ended; the last one ended by the chord.
  const std::vector<std::pair<std::string, int>> runs = Runs(LoggedEvents(log));
  ASSERT_EQ(runs.size(), 3u) << host_test::ReadFile(log);
  for (const auto& [folder, exitStatus] : runs) {
    EXPECT_EQ(folder, ".");
    EXPECT_EQ(exitStatus, 0);
  }
}

// Whatever ends the kiosk, its log's last line is the exit line with the status it ends with;
// and a log kept over several starts keeps every run.
TEST_F(SdlKioskTest, EveryRunsLogEndsWithItsExitLineWhateverEndsTheKiosk) {
  const std::string pictures = EmptyDirectory();
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  struct Case {
    const char* what;
    int status;
  };
  const std::string log = out_ + "/kept.jsonl";
  const std::vector<Case> cases = {{"Esc", 0}, {"SIGTERM", 0}, {"the X server killed", 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    host_test::XServer x(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    auto kiosk = StartKiosk(x, pictures, {}, {"--log", log});
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
    if (what == "Esc") {
      ASSERT_TRUE(PressWhenWaiting(x, {"Escape"}));
    }
    if (what == "SIGTERM") kiosk->Signal(SIGTERM);
    if (what == "the X server killed") x.Stop(SIGKILL);
    const std::optional<int> status = kiosk->Wait(10s);
    ASSERT_TRUE(status.has_value()) << "the kiosk did not end";
    EXPECT_EQ(*status, c.status) << KioskOutput();
    const std::vector<events::Event> logged = LoggedEvents(log);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), events::Event(events::Exit{c.status}));
  }
  const std::vector<std::pair<std::string, int>> runs = Runs(LoggedEvents(log));
  ASSERT_EQ(runs.size(), cases.size()) << host_test::ReadFile(log);
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(runs[i].second, cases[i].status);
}

// Before the first visitor (once the main menu first waits, or before a first run that ends
// sooner is told), one line for each picture the kiosk cannot show, whatever is wrong with it
// (missing, not a PCX, 24-bit colour, the wrong size; the last three as ImageMagick writes
// them); the kiosk runs on as before, and a picture that stops it when its screen opens is
// named with the same reason.
TEST_F(SdlKioskTest, AtStartEachPictureItCannotShowIsNamedAndTheKioskRunsOn) {
  const std::string demo = DemoPictures();
  if (demo.empty()) GTEST_SKIP() << "no demo pictures built";
  if (std::system("convert -version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "ImageMagick's convert is not installed";
  }
  const std::string pictures = out_ + "/spoilt";
  fs::copy(demo, pictures);
  const auto Convert = [&](const char* name, const char* options) {
    const std::string path = pictures + "/" + name;
    const std::string command = "convert '" + path + "' " + options + " 'pcx:" + path +
                                ".new' && mv '" + path + ".new' '" + path + "'";
    return std::system(command.c_str()) == 0;
  };
  ASSERT_TRUE(Convert("Girl.PCX", "-type TrueColor"));
  ASSERT_TRUE(Convert("Logo.PCX", "-resize 800x600! -colors 256"));
  fs::remove(pictures + "/S0000003.PCX");
  const std::vector<std::string> expected = {
      "kiosk: picture Logo.PCX (NameMeaningPage) is 800 x 600, not the screen's 640 x 480 (only "
      "its top left part is shown); convert it with kiosk-picture",
      "kiosk: picture Girl.PCX (GreetingPage) is a PCX of 8 bits a pixel in 3 planes (24-bit "
      "colour), which the kiosk shows as garbage; convert it with kiosk-picture",
      "kiosk: picture S0000003.PCX (GroupPage4) is missing from .",
  };
  // The lines of the look at every picture, in order: "kiosk: picture NAME (SCREEN) ...".
  const auto StartLines = [](const std::string& output) {
    std::vector<std::string> named;
    for (const std::string& line : LinesOf(output)) {
      const std::size_t screen = line.find(" (");
      if (line.starts_with("kiosk: picture ") && screen != std::string::npos &&
          line.find(") ", screen) != std::string::npos) {
        named.push_back(line);
      }
    }
    return named;
  };
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  {
    auto kiosk = StartKiosk(x, pictures);
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
    ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
    EXPECT_EQ(StartLines(KioskOutput()), expected) << KioskOutput();
  }
  // The main menu's picture a web server's page: named at start, and again when the kiosk
  // stops on it, with the same reason.
  std::ofstream(pictures + "/SEA.PCX")
      << "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head><body>"
      << std::string(400, ' ') << "<h1>Not Found</h1></body></html>\n";
  const std::string reason =
      "is not a PCX picture (its first byte is not 0Ah); convert it with kiosk-picture";
  auto kiosk = StartKiosk(x, pictures);
  const std::optional<int> status = kiosk->Wait(20s);
  ASSERT_TRUE(status.has_value()) << "the kiosk did not end";
  EXPECT_EQ(*status, 100) << KioskOutput();
  std::vector<std::string> withSea = {"kiosk: picture SEA.PCX (MainMenu) " + reason};
  withSea.insert(withSea.end(), expected.begin(), expected.end());
  EXPECT_EQ(StartLines(KioskOutput()), withSea) << KioskOutput();
  EXPECT_NE(KioskOutput().find("kiosk: Runtime error 100 while loading the picture SEA.PCX: it " +
                               reason + "\nRuntime error 100\n"),
            std::string::npos)
      << KioskOutput();
}

// What --log names decides what becomes of it: a device is written as it is, a folder is
// refused and a full disk is said once; the kiosk runs on in every case.
TEST_F(SdlKioskTest, ALogThatIsAFolderADeviceOrAFullDiskLeavesTheKioskRunning) {
  const std::string pictures = EmptyDirectory();
  const std::vector<Shot> shots = TourShots(pictures, {"Esc"});
  ASSERT_EQ(shots.size(), 1u);
  const std::string folder = out_ + "/log-folder";
  fs::create_directories(folder);
  struct Case {
    std::string log;
    std::string line;  // said once on standard error; none when empty
  };
  const std::vector<Case> cases = {
      {"/dev/null", ""},
      {folder, "kiosk: the log " + folder + " is a folder; running without a log\n"},
      {"/dev/full",
       "kiosk: the log /dev/full can no longer be written (No space left on device); going on "
       "without it\n"},
  };
  host_test::XServer x(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    const auto before = fs::status(c.log).type();
    auto kiosk = StartKiosk(x, pictures, {}, {"--log", c.log});
    ASSERT_TRUE(WaitForScreen(x, *kiosk, shots[0], "main-menu", {kSnowFace}));
    ASSERT_NO_FATAL_FAILURE(EndWithEsc(x, *kiosk));
    const std::string output = KioskOutput();
    EXPECT_EQ(output.find("kiosk: the log "),
              c.line.empty() ? std::string::npos : output.find(c.line))
        << output;
    if (!c.line.empty()) {
      EXPECT_EQ(output.find(c.line, output.find(c.line) + 1), std::string::npos) << "said once";
    }
    EXPECT_EQ(fs::status(c.log).type(), before) << "what is there stays as it was";
    EXPECT_FALSE(fs::exists(c.log + ".1"));
  }
}
