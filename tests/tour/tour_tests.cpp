// kiosk-tour through the whole menu tree on the demo pictures: every picture shown, the
// panels and text where the table puts them in the screenshots, the timings in the event log,
// the contact sheet, --every, and --check on good and spoilt folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "hosts/common/event_log.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "kiosk/presentation/text_lines.hpp"
#include "kiosk/presentation/texts.hpp"
#include "support/test_machine.hpp"
#include "tour/tour_run.hpp"

namespace {

using kiosk_test::All;
using kiosk_test::Is;
using tour_test::TourRun;

// The record number of a built-in menu's item (counted from 0).
int ItemRecord(const std::string& menu, int item) {
  const presentation::Booth& booth = presentation::BuiltInBooth();
  const presentation::BoothScreen& screen = booth.screens[presentation::FindScreen(booth, menu)];
  return screen.lines[screen.items[item].line].number;
}
namespace events = events;

namespace fs = std::filesystem;

// The PC timer runs at 1193182 Hz and ticks once in 65536 counts, about 54.93 ms.
constexpr double kTickMs = 65536.0 / 1193182.0 * 1000.0;

class TourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    demo_ = tour_test::DemoDir();
    // A fatal failure here keeps the test's body from running, so the tests can use demo_ without
    // checking it again.
    ASSERT_FALSE(demo_.empty()) << "the build makes the demo pictures in " << KIOSK_BINARY_DIR
                                << "/demo";
  }
  std::string demo_;
};

// One full tour, shared by the tests of one process that only read it. CTest runs each test
// in a process of its own, some at once, so each names its folder after itself.
const TourRun& WholeTree() {
  // The tour runs at the first call and its result is kept for later calls in the same process.
  // The folder is named after the test that made that first call.
  static const TourRun run = tour_test::Tour(
      std::string("whole-tree-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
      tour_test::DemoDir(), "Ctrl+Alt+Del wait=3 " + tour_test::WholeTreeKeys());
  return run;
}

TEST_F(TourTest, TheWholeTreeShowsAllThirteenPicturesAndEnds) {
  const TourRun& run = WholeTree();
  EXPECT_EQ(run.status, 0) << run.dir;
  // The message is built only when the check fails, and then there is a first line to show.
  EXPECT_TRUE(run.unreadable.empty()) << run.unreadable.front();
  EXPECT_TRUE(All<events::PictureFailed>(run.events).empty());
  std::set<std::string> opened;
  for (const auto& e : All<events::PictureOpened>(run.events)) opened.insert(e->name);
  // Opening the same picture again, as the main menu does after each page, adds nothing to the
  // set.
  EXPECT_EQ(opened.size(), 13u);
  std::set<std::string> screens;
  for (const auto& e : All<events::ScreenShown>(run.events)) screens.insert(e->name);
  EXPECT_EQ(screens.size(), 13u);
  ASSERT_FALSE(run.events.empty());
  // Nothing may be logged after the exit, and its status has to be 0.
  EXPECT_EQ(run.events.back().event, events::Event(events::Exit{0}));
}

// The log reads back, line by line, into events that are written again exactly as they were;
// and Python's JSON reader, writing each object back compactly, gives the same text too.
TEST_F(TourTest, TheLogReadsBackAndIsWrittenAgainByteForByte) {
  const TourRun& run = WholeTree();
  ASSERT_GT(run.lines.size(), 400u);
  EXPECT_TRUE(run.unreadable.empty())
      << run.unreadable.size() << " lines, the first " << run.unreadable.front();
  ASSERT_EQ(run.events.size(), run.lines.size());
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    EXPECT_EQ(hosts::event_log::FormatLine(run.events[i].ms, run.events[i].event), run.lines[i]);
  }
  const std::string command = "python3 '" + std::string(KIOSK_SOURCE_DIR) +
                              "/tests/tour/rewrite_json_lines.py' '" + run.dir +
                              "/events.jsonl' >'" + run.dir + "/rewritten' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "see " << run.dir << "/rewritten";
}

// Without a VESA BIOS the kiosk sets no graphics mode and the loader looks for no file: the
// log says no picture opened.
TEST_F(TourTest, WithoutVesaNoPictureIsSaidToOpen) {
  const TourRun run = tour_test::Tour("no-vesa-pictures", demo_, "--no-vesa 1 1 Space Esc");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(All<events::PictureOpened>(run.events).empty());
  // Four screens want a picture: the main menu, the sub-menu, the page and the main menu again.
  EXPECT_EQ(All<events::PictureFailed>(run.events).size(), 4u);
  // Searches the raw text as well, so that no event of whatever kind can claim an opened picture.
  for (const std::string& line : run.lines) {
    EXPECT_EQ(line.find("\"opened\":1"), std::string::npos) << line;
  }
}

TEST_F(TourTest, TheKeypadsDigitsOpenMenusAndPagesAsTheDigitRowDoes) {
  auto screens = [](const TourRun& run) {
    std::vector<std::string> names;
    for (const auto& e : All<events::ScreenShown>(run.events)) names.push_back(e->name);
    return names;
  };
  // Two round trips, each through a different sub-menu. The first is compared with a written list,
  // the second only between the digit row and the keypad.
  const TourRun digits = tour_test::Tour("digit-row", demo_, "2 1 Space 3 2 Space Esc");
  const TourRun keypad =
      tour_test::Tour("keypad", demo_, "Keypad2 Keypad1 Space Keypad3 Keypad2 Space Esc");
  EXPECT_EQ(keypad.status, 0) << keypad.dir;
  const std::vector<std::string> expected = {"MainMenu", "MembersMenu", "GroupPage1", "MainMenu"};
  // std::equal reads as many names from the tour as the list holds, so a shorter tour must stop
  // here.
  ASSERT_GE(screens(digits).size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), screens(digits).begin()));
  EXPECT_EQ(screens(keypad), screens(digits));
}

// kiosk-tour takes taps on its command line: on the main menu's second item, off a sub-menu's
// items, on a page. A malformed one stops it before the kiosk starts.
TEST_F(TourTest, TapsOnItsCommandLineGoWhereTheirKeysGo) {
  auto screens = [](const TourRun& run) {
    std::vector<std::string> names;
    for (const auto& e : All<events::ScreenShown>(run.events)) names.push_back(e->name);
    return names;
  };
  auto tapOn = [](int record) {
    const auto panel = presentation::BoxedLinePanel(presentation::TextLines[record]);
    return "tap=" + std::to_string((panel.x1 + panel.x2) / 2) + "," +
           std::to_string((panel.y1 + panel.y2) / 2) + " ";
  };
  const TourRun keys = tour_test::Tour("tap-keys", demo_, "2 x 1 1 Space Esc");
  const TourRun taps = tour_test::Tour("taps", demo_,
                                       tapOn(ItemRecord("MainMenu", 1)) + "tap=0,0 " +
                                           tapOn(ItemRecord("MainMenu", 0)) +
                                           tapOn(ItemRecord("GreetingMenu", 0)) + "tap=5,5 Esc");
  EXPECT_EQ(taps.status, 0) << taps.dir;
  EXPECT_EQ(screens(taps), screens(keys)) << taps.dir;
  EXPECT_EQ(screens(keys),
            (std::vector<std::string>{"MainMenu", "MembersMenu", "MainMenu", "GreetingMenu",
                                      "NameMeaningPage", "MainMenu"}));
  for (const char* wrong : {"tap=320", "tap=x,1", "tap=-1,5", "tap=1,2,3"}) {
    const TourRun run = tour_test::Tour("tap-wrong", demo_, wrong);
    EXPECT_NE(run.status, 0) << wrong;
    EXPECT_TRUE(run.events.empty()) << wrong << ": the kiosk ran";
  }
}

TEST_F(TourTest, ScreenshotsAreNamedAfterTheScreenShown) {
  const TourRun& run = WholeTree();
  const auto files = tour_test::FilesIn(run.dir + "/shots");
  const std::vector<std::string> first = {
      "001-MainMenu.png",        "002-WarmBootNotice.png", "003-GreetingMenu.png",
      "004-NameMeaningPage.png", "005-MainMenu.png",
  };
  ASSERT_GE(files.size(), first.size());
  // Names are compared by position, which works because FilesIn sorts them and the numbers have
  // leading zeros.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(files[i], first[i]);
  // After the main menu and the notice, each of the nine items takes three shots: sub-menu, page,
  // main menu. The ninth page is therefore number 2 + 8 * 3 + 2 = 28.
  EXPECT_NE(std::find(files.begin(), files.end(), "028-OfficersPage.png"), files.end());
  EXPECT_NE(std::find(files.begin(), files.end(), "contact.png"), files.end());
  // One shot a key wait: the main menu's, the notice's, each sub-menu's and each page's hold.
  EXPECT_EQ(files.size(), All<events::KeyWaitBegins>(run.events).size() + 1);
}

// Probes of one screenshot against the table, in the colours of the screen's picture.
class ShotProbe {
 public:
  ShotProbe(const hosts::Frame& frame, std::vector<std::uint32_t> colours, std::string what)
      : frame_(frame), colours_(std::move(colours)), what_(std::move(what)) {}

  void ExpectColour(int x, int y, int index, const std::string& part) const {
    // The index goes straight into the palette, so the probe needs a full set of 256 colours.
    EXPECT_EQ(frame_.At(x, y), colours_[index])
        << what_ << ": " << part << " at (" << x << ", " << y << ") is not colour index " << index;
  }

  // Every pixel of the rectangle is one of the two colours, and some are the first.
  void ExpectOnly(int x1, int y1, int x2, int y2, int fg, int bg, const std::string& part) const {
    // Counts pixels of the first colour. Without the count a blank rectangle in the background
    // colour would pass as text.
    int ink = 0;
    // The ends are inclusive and are cut to the frame, so a rectangle that reaches past the right
    // or bottom edge is probed as far as the picture goes.
    for (int y = y1; y <= std::min(y2, frame_.height - 1); ++y) {
      for (int x = x1; x <= std::min(x2, frame_.width - 1); ++x) {
        const std::uint32_t p = frame_.At(x, y);
        if (p != colours_[fg] && p != colours_[bg]) {
          ADD_FAILURE() << what_ << ": " << part << " at (" << x << ", " << y
                        << ") is neither colour " << fg << " nor " << bg;
          // One wrong pixel is enough; a misplaced panel would otherwise report thousands.
          return;
        }
        // When both colours are the same, as for the snow box's face, every pixel counts and the
        // check becomes one for a single solid colour.
        ink += p == colours_[fg];
      }
    }
    EXPECT_GT(ink, 0) << what_ << ": " << part << " shows no text in colour " << fg;
  }

  // Probes a panel from the outside in: colour 9 at the top left, 8 along the right and bottom, 1
  // on the face, then the text's own two colours.
  void ExpectBoxed(int record) const {
    const auto& line = presentation::TextLines[record];
    const auto panel = presentation::BoxedLinePanel(line);
    const std::string part = "record " + std::to_string(record);
    ExpectColour(panel.x1, panel.y1, 9, part + "'s panel, top-left");
    // The next line's panel may start on this one's bottom row, so the dark edge is probed on
    // the right and one row up.
    ExpectColour(panel.x2, panel.y1 + 10, 8, part + "'s panel, right edge");
    ExpectColour(panel.x2 - 1, panel.y2 - 1, 8, part + "'s panel, inner bottom-right");
    ExpectColour(panel.x1 + 2, panel.y1 + 2, 1, part + "'s panel face");
    // The text begins 4 pixels inside the panel, 8 pixels wide for each unit of length and 32 rows
    // high. A length of 10 covers x1 + 4 to x1 + 83.
    ExpectOnly(panel.x1 + 4, panel.y1 + 4, panel.x1 + 3 + line.text.length * 8, panel.y1 + 35,
               line.fg, line.bg, part + "'s text");
  }

  void ExpectPrompt(int fg, int bg, int bytes) const {
    // 35 bytes cover x from 0 to 279, and 18 bytes cover 0 to 143, in the bottom 15 rows of the
    // screen.
    ExpectOnly(0, 465, bytes * 8 - 1, 479, fg, bg, "the prompt");
  }

 private:
  const hosts::Frame& frame_;
  std::vector<std::uint32_t> colours_;
  std::string what_;
};

TEST_F(TourTest, ScreenshotsShowPanelsAndTextWhereTheTablePutsThem) {
  const TourRun& run = WholeTree();
  const std::string shots = run.dir + "/shots/";
  std::map<std::string, std::string> pictureOf;
  const presentation::Booth& booth = presentation::BuiltInBooth();
  for (const auto& screen : booth.screens) pictureOf[screen.name] = screen.picture;
  int probed = 0;
  for (const std::string& file : tour_test::FilesIn(run.dir + "/shots")) {
    if (file == "contact.png") continue;
    const std::string screen = file.substr(4, file.size() - 8);
    const auto frame = tour_test::ReadPng(shots + file);
    ASSERT_TRUE(frame.has_value()) << file;
    ASSERT_EQ(frame->width, 640);
    ASSERT_EQ(frame->height, 480);
    const bool onMain = screen == "MainMenu" || screen == "WarmBootNotice";
    const std::string picture = onMain ? "SEA.PCX" : pictureOf.at(screen);
    const ShotProbe probe(*frame, tour_test::PictureColours(demo_ + "/" + picture), file);
    if (onMain) {
      probe.ExpectOnly(0, 0, 639, 47, 15, 80, "the title");
      for (int record = 1; record <= 4; ++record) probe.ExpectBoxed(record);
      probe.ExpectPrompt(15, 100, 35);
      if (screen == "MainMenu") {
        probe.ExpectColour(160, 280, 13, "the snow box's light edge");
        // At the start of the wait no flake has been drawn yet.
        probe.ExpectOnly(162, 282, 470, 348, 5, 5, "the snow box's face");
      } else {
        probe.ExpectColour(160, 280, 15, "the notice panel's light edge");
        probe.ExpectColour(166, 286, 100, "the notice panel's face");
        probe.ExpectOnly(224, 304, 407, 335, 15, 8, "the notice's text");
      }
    }
    for (const auto& shown : booth.screens) {
      if (shown.name != screen || shown.name == "MainMenu") continue;
      for (const auto& line : shown.lines) probe.ExpectBoxed(line.number);
      probe.ExpectPrompt(shown.promptFg, shown.promptBg, shown.IsPage() ? 18 : 35);
    }
    ++probed;
  }
  EXPECT_EQ(probed, 29);
}

TEST_F(TourTest, EachSceneFadesInElevenStepsFiftyMillisecondsApart) {
  const TourRun& run = WholeTree();
  int scenes = 0;
  const auto& log = run.events;
  for (std::size_t i = 0; i < log.size(); ++i) {
    // An opened picture begins a scene. From there the test looks ahead, first for the display
    // coming back on, then for the first text, which marks the end of the fade.
    const auto* picture = kiosk_test::As<events::PictureOpened>(log[i]);
    if (picture == nullptr) continue;
    std::size_t k = i + 1;
    while (k < log.size() && log[k].event != events::Event(events::DisplayBlanked{false})) ++k;
    // Without this a scene whose display stays dark would have the code below read past the end of
    // the log.
    ASSERT_LT(k, log.size()) << "the display comes back after " << picture->name;
    std::size_t next = k + 1;
    while (next < log.size() && !Is<events::PromptDrawn>(log[next]) &&
           !Is<events::TextLineDrawn>(log[next])) {
      ++next;
    }
    ASSERT_LT(next, log.size());
    // 11 waits of 50 ms, and each brightening step's DAC work on top.
    const auto fadeIn = log[next].ms - log[k].ms;
    EXPECT_GE(fadeIn, 11 * 50) << picture->name;
    // The whole range is 550 to 574 ms.
    EXPECT_LE(fadeIn, 11 * 50 + 11 * 2 + 2) << picture->name;
    ++scenes;
  }
  // Ties the scenes measured to the screens shown, so a log without opened pictures cannot pass.
  EXPECT_EQ(scenes, static_cast<int>(All<events::ScreenShown>(log).size()));
}

TEST_F(TourTest, APageHoldsTwentySecondsAndFadesOutInSixtyFourSteps) {
  // The wait outlasts the page's hold of about 19.8 s and its fade. What remains is shorter than
  // the main menu's own time-out of about 24.7 s, so Esc ends that last wait.
  const TourRun run = tour_test::Tour("page-hold", demo_, "3 3 wait=40 Esc");
  ASSERT_EQ(run.status, 0);
  const auto begins = All<events::KeyWaitBegins>(run.events);
  const auto ends = All<events::KeyWaitEnds>(run.events);
  // The waits are those of the main menu, the sub-menu, the page and the main menu again, which
  // puts the page at index 2.
  ASSERT_EQ(begins.size(), 4u);
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_EQ(begins[2]->wait, events::Wait::TicksOrKey);
  EXPECT_FALSE(ends[2]->byKey);
  const double hold = static_cast<double>(ends[2].t - begins[2].t);
  // The hold is 360 ticks, but it may begin just before a tick and so lose almost a whole one:
  // 19718 to 19773 ms. The extra 1 allows for times logged in whole milliseconds.
  EXPECT_GE(hold, 359 * kTickMs - 1);
  EXPECT_LE(hold, 360 * kTickMs + 1);
  const auto fadeBegins = All<events::FadeOutBegins>(run.events);
  const auto fadeEnds = All<events::FadeOutEnds>(run.events);
  // Only the page's end fades out; leaving with Esc adds no second fade.
  ASSERT_EQ(fadeBegins.size(), 1u);
  ASSERT_EQ(fadeEnds.size(), 1u);
  EXPECT_EQ(fadeBegins[0]->steps, 64);
  EXPECT_GE(fadeEnds[0].t - fadeBegins[0].t, 64 * 10);
  // 64 steps of 10 ms make 640 ms, and up to 2 ms more a step allows at most 768.
  EXPECT_LE(fadeEnds[0].t - fadeBegins[0].t, 64 * 10 + 64 * 2);
}

TEST_F(TourTest, TheMenuTimesOutAfter450TicksWithoutRedrawing) {
  // 30 s is longer than one time-out of 450 ticks, about 24.7 s, and shorter than two.
  const TourRun run = tour_test::Tour("menu-time-out", demo_, "wait=30 Esc");
  ASSERT_EQ(run.status, 0);
  const auto begins = All<events::KeyWaitBegins>(run.events);
  const auto ends = All<events::KeyWaitEnds>(run.events);
  // The first wait runs out and a second begins at once on the same screen, which Esc then ends.
  ASSERT_EQ(begins.size(), 2u);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_FALSE(ends[0]->byKey);
  const double wait = static_cast<double>(ends[0].t - begins[0].t);
  // As with the page's hold, a wait that begins between two ticks can be up to one tick short.
  EXPECT_GE(wait, 449 * kTickMs - 1);
  EXPECT_LE(wait, 450 * kTickMs + 1);
  // One screen and one picture in the whole log show that the time-out went back to waiting
  // without drawing the menu again.
  EXPECT_EQ(All<events::ScreenShown>(run.events).size(), 1u);
  EXPECT_EQ(All<events::PictureOpened>(run.events).size(), 1u);
}

TEST_F(TourTest, EveryWritesShotsOnTheVirtualClockAndTheSnowFalls) {
  // Within 12 s an interval of 5 s falls due at 5 and at 10, so two timed shots follow the one
  // taken as the wait begins.
  const TourRun run = tour_test::Tour("every", demo_, "--every 5 wait=12 Esc");
  ASSERT_EQ(run.status, 0);
  const auto files = tour_test::FilesIn(run.dir + "/shots");
  const std::vector<std::string> want = {"001-MainMenu.png", "002-MainMenu-at-5.00s.png",
                                         "003-MainMenu-at-10.00s.png", "contact.png"};
  EXPECT_EQ(files, want);
  const auto at5 = tour_test::ReadPng(run.dir + "/shots/002-MainMenu-at-5.00s.png");
  const auto at10 = tour_test::ReadPng(run.dir + "/shots/003-MainMenu-at-10.00s.png");
  ASSERT_TRUE(at5 && at10);
  int changed = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The part of the snow box in which flakes may change pixels. Elsewhere the two shots have
      // to be identical.
      const bool inFace = x >= 164 && x <= 470 && y >= 285 && y <= 347;
      if (inFace) {
        changed += at5->At(x, y) != at10->At(x, y);
      } else if (at5->At(x, y) != at10->At(x, y)) {
        ADD_FAILURE() << "(" << x << ", " << y << ") changed outside the snow";
        // Stops at the first such pixel, before a shifted picture can report each of its pixels.
        return;
      }
    }
  }
  // Equal shots would satisfy the check outside the box, so this one proves that something moved
  // inside it.
  EXPECT_GT(changed, 100) << "the snow moved between the shots";
}

TEST_F(TourTest, TheContactSheetHoldsEveryShotWithItsName) {
  // Gives three shots: the main menu, the sub-menu and, after x, the main menu again.
  const TourRun run = tour_test::Tour("contact", demo_, "2 x Esc");
  ASSERT_EQ(run.status, 0);
  const auto sheet = tour_test::ReadPng(run.dir + "/shots/contact.png");
  ASSERT_TRUE(sheet.has_value());
  // Three shots side by side: 213 x 160 each with an 18-pixel label, 6 pixels apart.
  EXPECT_EQ(sheet->width, 6 + 3 * (213 + 6));
  // One row of cells is 190 pixels high: margin, thumbnail, label, margin.
  EXPECT_EQ(sheet->height, 6 + 160 + 18 + 6);
  const auto first = tour_test::ReadPng(run.dir + "/shots/001-MainMenu.png");
  ASSERT_TRUE(first.has_value());
  // A thumbnail pixel is the mean of its 3 x 3 block of the shot.
  for (auto [tx, ty] : {std::pair{10, 10}, std::pair{100, 120}, std::pair{200, 150}}) {
    // Sums the components separately over nine pixels. Adding whole colours would carry from one
    // component into the next.
    int r = 0, g = 0, b = 0;
    for (int dy = 0; dy < 3; ++dy) {
      for (int dx = 0; dx < 3; ++dx) {
        const std::uint32_t p = first->At(tx * 3 + dx, ty * 3 + dy);
        r += p >> 16 & 0xFF;
        g += p >> 8 & 0xFF;
        b += p & 0xFF;
      }
    }
    // Each division drops its remainder, so the sheet must round down too: a sum of 1000 gives
    // 111.
    const std::uint32_t want = static_cast<std::uint32_t>((r / 9) << 16 | (g / 9) << 8 | b / 9);
    // The first cell begins 6 pixels in from the left and the top.
    EXPECT_EQ(sheet->At(6 + tx, 6 + ty), want) << "thumbnail pixel (" << tx << ", " << ty << ")";
  }
  // Each label is drawn under its thumbnail.
  for (int cell = 0; cell < 3; ++cell) {
    // Counts pixels in the label's text colour. This shows that something is written there, not
    // that it is the right name.
    int label = 0;
    for (int y = 6 + 160; y < 6 + 160 + 18; ++y) {
      // Cells repeat every 219 pixels, a thumbnail's 213 and the gap of 6, so the second begins at
      // 225.
      for (int x = 6 + cell * 219; x < 6 + cell * 219 + 213; ++x)
        label += sheet->At(x, y) == 0xF0F0F0;
    }
    EXPECT_GT(label, 50) << "label of cell " << cell;
  }
}

TEST_F(TourTest, CheckFindsNothingWrongWithTheDemoPictures) {
  const TourRun run = tour_test::Tour("check-demo", demo_, "--check");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("kiosk-tour --check: 0 errors, 0 warnings"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
  // The optional font files are not among the demo pictures: noted, no error.
  EXPECT_NE(run.out.find("note: HanJa.Fnt is absent"), std::string::npos) << run.out;
  // It went through the whole tree, the notice included.
  std::set<std::string> screens;
  for (const auto& e : All<events::ScreenShown>(run.events)) screens.insert(e->name);
  EXPECT_EQ(screens.size(), 13u);
  EXPECT_FALSE(All<events::NoticeShown>(run.events).empty());
}

struct SpoiltCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table capture nothing and get the folder as
  // their argument.
  void (*spoil)(const std::string& dir);
  // The exit status expected of the check: 1 once an error is found, 0 when there are only notes.
  int status;
  // Pieces of text that must all appear in the output, in whatever order.
  std::vector<std::string> mentions;
};

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // kiosk-tour reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::vector<SpoiltCase>& SpoiltCases() {
  static const std::vector<SpoiltCase> cases = {
      {"missing",
       [](const std::string& dir) { fs::remove(dir + "/Girl.PCX"); },
       1,
       {"error: Girl.PCX (GreetingPage) cannot be opened", "1 error"}},
      {"truncated",
       [](const std::string& dir) {
         const std::string bytes = ReadBytes(dir + "/S0000003.PCX");
         WriteBytes(dir + "/S0000003.PCX", bytes.substr(0, bytes.size() / 3));
       },
       1,
       {"error: S0000003.PCX (GroupPage4) has image data for only", "1 error"}},
      {"not-a-picture",
       [](const std::string& dir) { WriteBytes(dir + "/Logo.PCX", std::string(2000, 'x')); },
       1,
       {"error: Logo.PCX (NameMeaningPage) is not a PCX picture", "1 error"}},
      {"text-like-its-background",
       [](const std::string& dir) {
         // Colour 60 becomes colour 0's black: NameMeaningPage's lines are 0 on 60.
         std::string bytes = ReadBytes(dir + "/Logo.PCX");
         const std::size_t palette = bytes.size() - 768;
         for (int k = 0; k < 3; ++k) bytes[palette + 60 * 3 + k] = bytes[palette + k];
         WriteBytes(dir + "/Logo.PCX", bytes);
       },
       1,
       {"error: NameMeaningPage: text line 7 is colour 0 on colour 60, the same in Logo.PCX"}},
      {"text-of-low-contrast",
       [](const std::string& dir) {
         // Colour 60 behind NameMeaningPage's black lines becomes a grey of level 25: far from
         // black, but a contrast of about 3.6:1, below the 4.5:1 wanted.
         std::string bytes = ReadBytes(dir + "/Logo.PCX");
         const std::size_t palette = bytes.size() - 768;
         for (int k = 0; k < 3; ++k) bytes[palette + 60 * 3 + k] = static_cast<char>(25 << 2);
         WriteBytes(dir + "/Logo.PCX", bytes);
       },
       0,
       {"warning: NameMeaningPage: text line 7 is colour 0 on colour 60, a contrast of 3.",
        "0 errors, "}},
      {"text-of-too-low-contrast",
       [](const std::string& dir) {
         // A grey of level 18: about 2.3:1, below the 3:1 that is needed.
         std::string bytes = ReadBytes(dir + "/Logo.PCX");
         const std::size_t palette = bytes.size() - 768;
         for (int k = 0; k < 3; ++k) bytes[palette + 60 * 3 + k] = static_cast<char>(18 << 2);
         WriteBytes(dir + "/Logo.PCX", bytes);
       },
       1,
       {"error: NameMeaningPage: text line 7 is colour 0 on colour 60, a contrast of 2."}},
      {"text-nearly-like-its-background",
       [](const std::string& dir) {
         // Colour 200, behind GreetingPage's end prompt, becomes three levels darker than the
         // prompt's foreground 15 in every component: nearly the same colour.
         std::string bytes = ReadBytes(dir + "/Girl.PCX");
         const std::size_t palette = bytes.size() - 768;
         for (int k = 0; k < 3; ++k) {
           const int level = (static_cast<unsigned char>(bytes[palette + 15 * 3 + k]) >> 2) - 3;
           bytes[palette + 200 * 3 + k] = static_cast<char>(std::max(level, 0) << 2);
         }
         WriteBytes(dir + "/Girl.PCX", bytes);
       },
       1,
       {"error: GreetingPage: the prompt at the bottom is colour 15 on colour 200, nearly the "
        "same in Girl.PCX"}},
      {"palette-a-byte-short",
       [](const std::string& dir) {
         const std::string bytes = ReadBytes(dir + "/Screen02.PCX");
         WriteBytes(dir + "/Screen02.PCX", bytes.substr(0, bytes.size() - 1));
       },
       1,
       {"error: Screen02.PCX (HistoryPage) has no palette marker", "1 error"}},
      {"larger-than-any-screen",
       [](const std::string& dir) {
         // A sparse file: its length alone must refuse it, before a byte is read.
         fs::resize_file(dir + "/SEA.PCX", 3ull << 30);
       },
       1,
       {"error: SEA.PCX (MainMenu) is 3221225472 bytes, more than any 640 x 480 picture can "
        "take (1844097)"}},
      {"rejected-font",
       [](const std::string& dir) { WriteBytes(dir + "/HSpe.Fnt", std::string(100, '\0')); },
       0,
       {"note: HSpe.Fnt was rejected", "0 errors"}},
      {"font-shorter-than-its-header",
       [](const std::string& dir) { WriteBytes(dir + "/HanJa.Fnt", std::string(10, '\0')); },
       1,
       {"error: HanJa.Fnt is only 10 bytes", "1 error"}},
      {"empty-font-named-in-other-letters",
       [](const std::string& dir) { WriteBytes(dir + "/hspe.fnt", ""); },
       1,
       {"error: HSpe.Fnt is only 0 bytes", "1 error"}},
  };
  return cases;
}

TEST_F(TourTest, CheckNamesWhatIsWrongWithASpoiltFolder) {
  for (const SpoiltCase& c : SpoiltCases()) {
    // Each case has a fresh copy, so the damage of one cannot show up in the next.
    const std::string dir = tour_test::CopyOfDemo(c.name);
    c.spoil(dir);
    const TourRun run = tour_test::Tour(std::string("check-") + c.name, dir, "--check");
    // The checks in this loop do not stop the test, so one failing case still lets the others run,
    // and the message names it.
    EXPECT_EQ(run.status, c.status) << c.name << ":\n" << run.out;
    for (const std::string& text : c.mentions) {
      EXPECT_NE(run.out.find(text), std::string::npos) << c.name << " wants '" << text << "':\n"
                                                       << run.out;
    }
    // However spoilt, the run still covers the whole tree.
    EXPECT_EQ(run.out.find("did not reach"), std::string::npos) << c.name << ":\n" << run.out;
    // Neither of these phrases may appear: an output that holds one of them tells of a tour cut
    // short.
    EXPECT_EQ(run.out.find("stopped"), std::string::npos) << c.name << ":\n" << run.out;
    // The folder is left as it was: the check runs a copy without the spoilt file.
    EXPECT_TRUE(fs::exists(dir + "/SEA.PCX")) << c.name;
  }
}

}  // namespace

namespace {

// Pictures the kiosk cannot show as they are, as ImageMagick writes them from the demo's own
// (a photo converted with its defaults comes out as the first): each is an error that names
// the remedy, and the run goes on without it.
TEST_F(TourTest, CheckNamesAPictureOfTheWrongKindOrSizeAsAnErrorWithItsRemedy) {
  if (std::system("convert -version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "ImageMagick's convert is not installed";
  }
  struct Case {
    const char* name;
    const char* convert;  // ImageMagick's options from SEA.PCX to SEA.PCX; none: an HTML page
    const char* error;
  };
  const std::vector<Case> cases = {
      {"24-bit", "-type TrueColor",
       "error: SEA.PCX (MainMenu) is a PCX of 8 bits a pixel in 3 planes (24-bit colour), which "
       "the kiosk shows as garbage; convert it with kiosk-picture"},
      {"800x600", "-resize 800x600! -colors 256",
       "error: SEA.PCX (MainMenu) is 800 x 600, not the screen's 640 x 480 (only its top left "
       "part is shown); convert it with kiosk-picture"},
      {"320x240", "-resize 320x240! -colors 256",
       "error: SEA.PCX (MainMenu) is 320 x 240, not the screen's 640 x 480 (the rest of the "
       "screen keeps what was there); convert it with kiosk-picture"},
      {"html", nullptr,
       "error: SEA.PCX (MainMenu) is not a PCX picture (its first byte is not 0Ah); convert it "
       "with kiosk-picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = tour_test::CopyOfDemo(std::string("wrong-") + c.name);
    const std::string sea = dir + "/SEA.PCX";
    if (c.convert != nullptr) {
      const std::string command = "convert '" + sea + "' " + c.convert + " 'pcx:" + sea + ".new'";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      fs::rename(sea + ".new", sea);
    } else {
      // What a download that failed leaves: the server's page.
      WriteBytes(sea, "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head><body>" +
                          std::string(400, ' ') + "<h1>Not Found</h1></body></html>\n");
    }
    const TourRun run = tour_test::Tour(std::string("check-wrong-") + c.name, dir, "--check");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find(std::string(c.error) + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("kiosk-tour --check: 1 error,"), std::string::npos) << run.out;
  }
}

}  // namespace

namespace {

// A folder that is not there or is a file: one line and EX_NOINPUT, with or without --check,
// instead of every picture reported one by one.
TEST_F(TourTest, AFolderThatIsNotThereIsOneLineAndStatus66) {
  const std::string base = kiosk_test::TestOutputDir() + "/folders";
  fs::remove_all(base);
  fs::create_directories(base);
  std::ofstream(base + "/a-file") << "x";
  struct Case {
    std::string folder;
    std::string arguments;
    std::string line;
  };
  const std::vector<Case> cases = {
      {base + "/nowhere", "--check",
       "kiosk-tour: no such folder " + base + "/nowhere (No such file or directory)\n"},
      {base + "/nowhere", "Esc",
       "kiosk-tour: no such folder " + base + "/nowhere (No such file or directory)\n"},
      {base + "/a-file", "--check", "kiosk-tour: " + base + "/a-file is not a folder\n"},
  };
  int n = 0;
  // --help is no mistake either.
  const TourRun help = tour_test::Tour("help", base, "--help");
  EXPECT_EQ(help.status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " " + c.arguments);
    const TourRun run = tour_test::Tour("folder-" + std::to_string(n++), c.folder, c.arguments);
    EXPECT_EQ(run.status, 66);
    EXPECT_EQ(run.out, "");
    std::ifstream in(run.dir + "/stderr");
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(said, c.line);
  }
}

}  // namespace
