// The menu tree as a visitor walks it: the whole kiosk runs on the headless host with a key
// script, and the event log shows which screens, pictures and lines followed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/menus.hpp"
#include "presentation/presentation_fixture.hpp"
#include "presentation/text_lines.hpp"

namespace {

using kiosk_test::LoggedEvent;
using kiosk_test::Named;
using presentation_test::PresentationTest;

constexpr double kTickMs = 65536.0 / 1193182.0 * 1000.0;

// A wait of n ticks that starts somewhere inside a tick lasts between n - 1 and n ticks.
void ExpectTicks(std::int64_t ms, int ticks, const std::string& what) {
  EXPECT_GE(static_cast<double>(ms), (ticks - 1) * kTickMs - 1) << what;
  EXPECT_LE(static_cast<double>(ms), ticks * kTickMs + 1) << what;
}

std::vector<std::string> ScreenNames(const std::vector<LoggedEvent>& events) {
  std::vector<std::string> names;
  for (const LoggedEvent& e : Named(events, "screen")) names.push_back(e.Text("name"));
  return names;
}

// The records blinked as chosen items, in order.
std::vector<int> Blinked(const std::vector<LoggedEvent>& events) {
  std::vector<int> records;
  for (const LoggedEvent& e : Named(events, "line")) {
    if (e.Number("blink") == 1) records.push_back(static_cast<int>(*e.Number("record")));
  }
  return records;
}

struct TreeCase {
  std::vector<std::string> script;
  std::vector<std::string> screens;
  std::vector<int> blinked;
};

const std::vector<TreeCase>& TreeCases() {
  static const std::vector<TreeCase> cases = {
      {{"1", "1", "Space", "Esc"},
       {"MainMenu", "GreetingMenu", "NameMeaningPage", "MainMenu"},
       {1, 5}},
      {{"1", "2", "Space", "Esc"},
       {"MainMenu", "GreetingMenu", "GreetingPage", "MainMenu"},
       {1, 6}},
      {{"2", "1", "Space", "Esc"}, {"MainMenu", "MembersMenu", "GroupPage1", "MainMenu"}, {2, 25}},
      {{"2", "2", "Space", "Esc"}, {"MainMenu", "MembersMenu", "GroupPage2", "MainMenu"}, {2, 26}},
      {{"2", "3", "Space", "Esc"}, {"MainMenu", "MembersMenu", "GroupPage3", "MainMenu"}, {2, 27}},
      {{"2", "4", "Space", "Esc"}, {"MainMenu", "MembersMenu", "GroupPage4", "MainMenu"}, {2, 28}},
      {{"3", "1", "Space", "Esc"},
       {"MainMenu", "ClubInfoMenu", "HistoryPage", "MainMenu"},
       {3, 60}},
      {{"3", "2", "Space", "Esc"},
       {"MainMenu", "ClubInfoMenu", "AdviserPage", "MainMenu"},
       {3, 61}},
      {{"3", "3", "Space", "Esc"},
       {"MainMenu", "ClubInfoMenu", "OfficersPage", "MainMenu"},
       {3, 62}},
      // Keys a sub-menu does not offer take it back to the main menu, Esc included.
      {{"1", "3", "Esc"}, {"MainMenu", "GreetingMenu", "MainMenu"}, {1}},
      {{"2", "5", "Esc"}, {"MainMenu", "MembersMenu", "MainMenu"}, {2}},
      {{"3", "Esc", "Esc"}, {"MainMenu", "ClubInfoMenu", "MainMenu"}, {3}},
      {{"3", "Alt+n", "Space", "Esc"},
       {"MainMenu", "ClubInfoMenu", "HistoryPage", "MainMenu"},
       {3, 60}},
      // Alt+N reads as 00h 31h, and 31h is '1'.
      {{"Alt+n", "x", "Esc"}, {"MainMenu", "GreetingMenu", "MainMenu"}, {1}},
      // The main menu takes only '1', '2', '3' and Esc.
      {{"4", "x", "F1", "Enter", "Esc"}, {"MainMenu"}, {}},
  };
  return cases;
}

std::string Joined(const std::vector<std::string>& keys) {
  std::string s;
  for (const auto& k : keys) s += k + " ";
  return s;
}

TEST_F(PresentationTest, EachKeyLeadsToItsScreen) {
  for (const TreeCase& c : TreeCases()) {
    const auto events = RunKioskWith(c.script);
    EXPECT_EQ(ScreenNames(events), c.screens) << "keys " << Joined(c.script);
    EXPECT_EQ(Blinked(events), c.blinked) << "keys " << Joined(c.script);
    // Every screen opens its own picture.
    const auto screens = Named(events, "screen");
    const auto pictures = Named(events, "picture");
    ASSERT_EQ(screens.size(), pictures.size()) << "keys " << Joined(c.script);
    for (std::size_t i = 0; i < screens.size(); ++i) {
      EXPECT_EQ(pictures[i].Text("name"), screens[i].Text("picture")) << screens[i].line;
    }
    TearDown();
  }
}

TEST_F(PresentationTest, ScreensDrawTheirRecordsInOrderWithTheirPrompts) {
  const auto events = RunKioskWith({"2", "3", "Space", "Esc"});
  std::vector<int> records;
  std::vector<std::pair<int, int>> prompts;
  for (const LoggedEvent& e : events) {
    if (e.name == "line" && e.Number("blink") == 0)
      records.push_back(static_cast<int>(*e.Number("record")));
    if (e.name == "prompt") prompts.emplace_back(*e.Number("fg"), *e.Number("bg"));
  }
  std::vector<int> want = {0,  1,  2,  3,  4,  24, 25, 26, 27, 28, 42,
                           43, 44, 45, 46, 47, 48, 0,  1,  2,  3,  4};
  EXPECT_EQ(records, want);
  // Main menu, sub-menu, the page's end (0 on 100 for GroupPage3), the main menu again.
  const std::vector<std::pair<int, int>> wantPrompts = {{15, 100}, {15, 100}, {0, 100}, {15, 100}};
  EXPECT_EQ(prompts, wantPrompts);
}

// Between the first key wait and the end, a main menu that got keys it does not take draws
// nothing but snow.
TEST_F(PresentationTest, MainMenuChangesNothingButTheSnowOnOtherKeys) {
  std::vector<std::vector<std::uint8_t>> atWaits;
  watch = [&](std::string_view event, std::initializer_list<platform::trace::Field>) {
    if (event == "key-wait-begin") atWaits.push_back(ScreenBytes());
  };
  const auto events = RunKioskWith({"x", "F1", "5", "Esc"});
  watch = nullptr;
  ASSERT_EQ(atWaits.size(), 4u);
  EXPECT_EQ(Named(events, "screen").size(), 1u);
  const auto firstWait = Named(events, "key-wait-begin")[0].t;
  for (const LoggedEvent& e : events) {
    if (e.t > firstWait && (e.name == "line" || e.name == "prompt" || e.name == "picture")) {
      ADD_FAILURE() << "drawn after the first wait: " << e.line;
    }
  }
  for (std::size_t k = 1; k < atWaits.size(); ++k) {
    int snowChanged = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const std::uint8_t before = atWaits[0][y * 640 + x];
        const std::uint8_t now = atWaits[k][y * 640 + x];
        const bool inFace = x >= 164 && x <= 470 && y >= 285 && y <= 347;
        if (inFace) {
          snowChanged += before != now;
        } else {
          ASSERT_EQ(now, before) << "wait " << k << ": pixel (" << x << ", " << y << ") changed";
        }
      }
    }
    EXPECT_GT(snowChanged, 0) << "the snow falls during wait " << k;
  }
  // Each wait starts afresh and each ends with its key.
  const std::vector<std::int64_t> codes = {'x', 0x3B, '5', 27};
  const auto reads = Named(events, "key-read");
  ASSERT_EQ(reads.size(), codes.size());
  for (std::size_t k = 0; k < codes.size(); ++k) EXPECT_EQ(reads[k].Number("code"), codes[k]);
}

TEST_F(PresentationTest, MainMenuTimesOutAfterExactly450TicksWithoutRedrawing) {
  const auto events = RunKioskWith({"wait=30", "Esc"});
  const auto begins = Named(events, "key-wait-begin");
  const auto ends = Named(events, "key-wait-end");
  ASSERT_EQ(begins.size(), 2u);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].Number("key"), 0);
  ExpectTicks(ends[0].t - begins[0].t, 450, "the main menu's time-out");
  EXPECT_EQ(Named(events, "screen").size(), 1u) << "no redraw after the time-out";
  EXPECT_EQ(ends[1].Number("key"), 27);
}

TEST_F(PresentationTest, SubMenuTimesOutBackToTheMainMenu) {
  const auto events = RunKioskWith({"2", "wait=45", "Esc"});
  EXPECT_EQ(ScreenNames(events), (std::vector<std::string>{"MainMenu", "MembersMenu", "MainMenu"}));
  const auto begins = Named(events, "key-wait-begin");
  const auto ends = Named(events, "key-wait-end");
  ASSERT_GE(ends.size(), 2u);
  EXPECT_EQ(ends[1].Number("key"), 0);
  ExpectTicks(ends[1].t - begins[1].t, 450, "the sub-menu's time-out");
  EXPECT_EQ(Blinked(events), std::vector<int>{2}) << "no item is chosen on a time-out";
}

TEST_F(PresentationTest, PageHolds360TicksWithoutAKey) {
  const auto events = RunKioskWith({"3", "2", "wait=40", "Esc"});
  const auto waits = Named(events, "key-wait-begin");
  const auto ends = Named(events, "key-wait-end");
  // Main menu, sub-menu, page hold, main menu again.
  ASSERT_EQ(waits.size(), 4u);
  EXPECT_EQ(waits[2].Text("wait"), "ticks");
  EXPECT_EQ(waits[2].Number("units"), 20);
  EXPECT_EQ(ends[2].Number("key"), 0);
  ExpectTicks(ends[2].t - waits[2].t, 360, "the page's hold");
}

TEST_F(PresentationTest, KeyDuringTheRevealEndsThePageOnceItsLastLineIsDrawn) {
  // NameMeaningPage: seven lines of 16 x 20 ms and 150 ms each, so a key two seconds after the
  // choice lands while the lines are still coming.
  const auto events = RunKioskWith({"1", "1", "wait=2", "Space", "Esc"});
  const auto lines = Named(events, "line");
  const auto typed = Named(events, "key-typed");
  ASSERT_EQ(typed.size(), 4u);
  std::vector<LoggedEvent> pageLines;
  for (const LoggedEvent& e : lines) {
    const auto record = e.Number("record").value_or(-1);
    if (record >= 7 && record <= 13 && e.Number("blink") == 0) pageLines.push_back(e);
  }
  ASSERT_EQ(pageLines.size(), 7u);
  EXPECT_GT(typed[2].t, pageLines.front().t) << "the key came during the reveal";
  EXPECT_LT(typed[2].t, pageLines.back().t) << "the key came during the reveal";
  const auto waits = Named(events, "key-wait-begin");
  const auto ends = Named(events, "key-wait-end");
  ASSERT_EQ(waits.size(), 4u);
  EXPECT_EQ(ends[2].Number("key"), 1);
  EXPECT_EQ(ends[2].t, waits[2].t) << "the hold ends at its first poll";
  // The last line takes its 16 x 20 ms and 150 ms, then the prompt, then the hold.
  EXPECT_NEAR(static_cast<double>(waits[2].t - pageLines.back().t), 16 * 20 + 150, 5);
  // The fade still runs, and the key never reaches a menu.
  EXPECT_EQ(Named(events, "fade-out").size(), 2u);
  const auto reads = Named(events, "key-read");
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[2].Number("code"), 27);
}

TEST_F(PresentationTest, AfterAPageTheMainMenuOpensWithoutAWipe) {
  const auto events = RunKioskWith({"2", "1", "Space", "Esc"});
  const auto screens = Named(events, "screen");
  const auto pictures = Named(events, "picture");
  ASSERT_EQ(screens.size(), 4u);
  ASSERT_EQ(pictures.size(), 4u);
  // A wipe takes a quarter of a second or so before the picture is loaded; none comes
  // before the main menu's picture.
  EXPECT_GE(pictures[1].t - screens[1].t, 150) << "the sub-menu wipes";
  EXPECT_GE(pictures[2].t - screens[2].t, 150) << "the page wipes";
  EXPECT_LT(pictures[3].t - screens[3].t, 20) << "the main menu does not";
  EXPECT_EQ(screens[3].Text("picture"), "SEA.PCX");
  const auto fade = Named(events, "fade-out");
  ASSERT_EQ(fade.size(), 2u);
  EXPECT_LT(screens[3].t - fade[1].t, 20) << "straight from the page's end";
}

}  // namespace
