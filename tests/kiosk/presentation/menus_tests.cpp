// The menu tree as a visitor walks it: the whole kiosk runs on the headless host with a key
// script, and the event log shows which screens, pictures and lines followed.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "kiosk/presentation/menus.hpp"
#include "kiosk/presentation/presentation_fixture.hpp"
#include "kiosk/presentation/text_lines.hpp"

namespace {

using kiosk_test::All;
using kiosk_test::At;
using kiosk_test::Is;
using kiosk_test::TimedEvent;
using presentation_test::PresentationTest;
namespace events = events;

constexpr double kTickMs = 65536.0 / 1193182.0 * 1000.0;

// A wait of n ticks that starts somewhere inside a tick lasts between n - 1 and n ticks.
void ExpectTicks(std::int64_t ms, int ticks, const std::string& what) {
  EXPECT_GE(static_cast<double>(ms), (ticks - 1) * kTickMs - 1) << what;
  EXPECT_LE(static_cast<double>(ms), ticks * kTickMs + 1) << what;
}

std::vector<std::string> ScreenNames(const std::vector<TimedEvent>& record) {
  std::vector<std::string> names;
  for (const auto& e : All<events::ScreenShown>(record)) names.push_back(e->name);
  return names;
}

// The records blinked as chosen items, in order.
std::vector<int> Blinked(const std::vector<TimedEvent>& record) {
  std::vector<int> records;
  for (const auto& e : All<events::TextLineDrawn>(record)) {
    if (e->blink == 1) records.push_back(e->record);
  }
  return records;
}

// The pictures the scenes opened or failed to open: when and which file.
std::vector<At<std::string>> Pictures(const std::vector<TimedEvent>& record) {
  std::vector<At<std::string>> pictures;
  for (const TimedEvent& e : record) {
    if (const auto* opened = kiosk_test::As<events::PictureOpened>(e)) {
      pictures.push_back({e.ms, opened->name});
    }
    if (const auto* failed = kiosk_test::As<events::PictureFailed>(e)) {
      pictures.push_back({e.ms, failed->name});
    }
  }
  return pictures;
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
    const auto screens = All<events::ScreenShown>(events);
    const auto pictures = Pictures(events);
    ASSERT_EQ(screens.size(), pictures.size()) << "keys " << Joined(c.script);
    for (std::size_t i = 0; i < screens.size(); ++i) {
      EXPECT_EQ(pictures[i].e, screens[i]->picture) << screens[i]->name;
    }
    TearDown();
  }
}

// Each menu tells the host its items once they are drawn, before it waits: the key of each
// and the panel it stands on, which the screen shows there (style 1: light 9 at the top
// left corner, dark 8 inside the bottom right one, which the next panel down may draw over,
// its face 1 just inside).
TEST_F(PresentationTest, EachMenuPublishesItsItemsWhereTheyAreDrawn) {
  struct Shown {
    events::MenuShown menu;
    std::vector<std::uint8_t> screen;
  };
  std::vector<Shown> shown;
  bool waitFollowed = true;
  watch = [&](const events::Event& event) {
    if (const auto* menu = std::get_if<events::MenuShown>(&event)) {
      shown.push_back({*menu, ScreenBytes()});
      waitFollowed = false;
    }
    if (std::holds_alternative<events::KeyWaitBegins>(event)) waitFollowed = true;
  };
  RunKioskWith({"1", "Esc", "2", "Esc", "3", "Esc", "Esc"});
  watch = nullptr;
  EXPECT_TRUE(waitFollowed);
  struct Want {
    std::string name;
    std::string keys;
  };
  const std::vector<Want> wants = {
      {"MainMenu", "123"}, {"GreetingMenu", "12"},  {"MainMenu", "123"}, {"MembersMenu", "1234"},
      {"MainMenu", "123"}, {"ClubInfoMenu", "123"}, {"MainMenu", "123"}};
  ASSERT_EQ(shown.size(), wants.size());
  for (std::size_t k = 0; k < wants.size(); ++k) {
    const events::MenuShown& menu = shown[k].menu;
    EXPECT_EQ(menu.name, wants[k].name);
    std::string keys;
    for (const auto& item : menu.items) keys += static_cast<char>(item.key);
    EXPECT_EQ(keys, wants[k].keys) << menu.name;
    auto at = [&](int x, int y) { return shown[k].screen[y * 640 + x]; };
    for (const auto& item : menu.items) {
      const events::Box& b = item.box;
      SCOPED_TRACE(menu.name + " item " + static_cast<char>(item.key));
      ASSERT_TRUE(b.x1 >= 0 && b.x2 < 640 && b.y1 >= 0 && b.y2 < 480 && b.x1 < b.x2 && b.y1 < b.y2);
      EXPECT_EQ(at(b.x1, b.y1), 9);
      EXPECT_EQ(at(b.x2 - 1, b.y2 - 1), 8);
      EXPECT_EQ(at(b.x1 + 2, b.y1 + 2), 1);
      EXPECT_EQ(at(b.x2 - 2, b.y2 - 2), 1);
    }
    // The items overlap at most in an edge row, so a point inside one picks only it.
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
      for (std::size_t j = i + 1; j < menu.items.size(); ++j) {
        const events::Box& a = menu.items[i].box;
        const events::Box& b = menu.items[j].box;
        EXPECT_TRUE(a.y2 <= b.y1 || b.y2 <= a.y1 || a.x2 <= b.x1 || b.x2 <= a.x1) << menu.name;
      }
    }
  }
}

TEST_F(PresentationTest, ScreensDrawTheirRecordsInOrderWithTheirPrompts) {
  const auto events = RunKioskWith({"2", "3", "Space", "Esc"});
  std::vector<int> records;
  std::vector<std::pair<int, int>> prompts;
  for (const TimedEvent& e : events) {
    const auto* line = kiosk_test::As<events::TextLineDrawn>(e);
    if (line != nullptr && line->blink == 0) records.push_back(line->record);
    if (const auto* prompt = kiosk_test::As<events::PromptDrawn>(e)) {
      prompts.emplace_back(prompt->fg, prompt->bg);
    }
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
  watch = [&](const events::Event& event) {
    if (std::holds_alternative<events::KeyWaitBegins>(event)) atWaits.push_back(ScreenBytes());
  };
  const auto events = RunKioskWith({"x", "F1", "5", "Esc"});
  watch = nullptr;
  ASSERT_EQ(atWaits.size(), 4u);
  EXPECT_EQ(All<events::ScreenShown>(events).size(), 1u);
  const auto firstWait = All<events::KeyWaitBegins>(events)[0].t;
  for (const TimedEvent& e : events) {
    if (e.ms <= firstWait) continue;
    if (Is<events::TextLineDrawn>(e)) ADD_FAILURE() << "a line drawn after the first wait";
    if (Is<events::PromptDrawn>(e)) ADD_FAILURE() << "a prompt drawn after the first wait";
    if (Is<events::PictureOpened>(e) || Is<events::PictureFailed>(e)) {
      ADD_FAILURE() << "a picture loaded after the first wait";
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
  const std::vector<int> codes = {'x', 0x3B, '5', 27};
  const auto reads = All<events::KeyTaken>(events);
  ASSERT_EQ(reads.size(), codes.size());
  for (std::size_t k = 0; k < codes.size(); ++k) EXPECT_EQ(reads[k]->code, codes[k]);
}

TEST_F(PresentationTest, MainMenuTimesOutAfterExactly450TicksWithoutRedrawing) {
  const auto events = RunKioskWith({"wait=30", "Esc"});
  const auto begins = All<events::KeyWaitBegins>(events);
  const auto ends = All<events::KeyWaitEnds>(events);
  ASSERT_EQ(begins.size(), 2u);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_FALSE(ends[0]->byKey);
  EXPECT_EQ(ends[0]->key, 0);
  ExpectTicks(ends[0].t - begins[0].t, 450, "the main menu's time-out");
  EXPECT_EQ(All<events::ScreenShown>(events).size(), 1u) << "no redraw after the time-out";
  EXPECT_TRUE(ends[1]->byKey);
  EXPECT_EQ(ends[1]->key, 27);
}

TEST_F(PresentationTest, SubMenuTimesOutBackToTheMainMenu) {
  const auto events = RunKioskWith({"2", "wait=45", "Esc"});
  EXPECT_EQ(ScreenNames(events), (std::vector<std::string>{"MainMenu", "MembersMenu", "MainMenu"}));
  const auto begins = All<events::KeyWaitBegins>(events);
  const auto ends = All<events::KeyWaitEnds>(events);
  ASSERT_GE(ends.size(), 2u);
  EXPECT_FALSE(ends[1]->byKey);
  ExpectTicks(ends[1].t - begins[1].t, 450, "the sub-menu's time-out");
  EXPECT_EQ(Blinked(events), std::vector<int>{2}) << "no item is chosen on a time-out";
}

TEST_F(PresentationTest, PageHolds360TicksWithoutAKey) {
  const auto events = RunKioskWith({"3", "2", "wait=40", "Esc"});
  const auto waits = All<events::KeyWaitBegins>(events);
  const auto ends = All<events::KeyWaitEnds>(events);
  // Main menu, sub-menu, page hold, main menu again.
  ASSERT_EQ(waits.size(), 4u);
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_EQ(waits[2]->wait, events::Wait::TicksOrKey);
  EXPECT_EQ(waits[2]->units, 20);
  EXPECT_FALSE(ends[2]->byKey);
  ExpectTicks(ends[2].t - waits[2].t, 360, "the page's hold");
}

TEST_F(PresentationTest, KeyDuringTheRevealEndsThePageOnceItsLastLineIsDrawn) {
  // NameMeaningPage: seven lines of 16 x 20 ms and 150 ms each, so a key two seconds after the
  // choice lands while the lines are still coming.
  const auto events = RunKioskWith({"1", "1", "wait=2", "Space", "Esc"});
  const auto lines = All<events::TextLineDrawn>(events);
  const auto typed = All<events::KeyTyped>(events);
  ASSERT_EQ(typed.size(), 4u);
  std::vector<At<events::TextLineDrawn>> pageLines;
  for (const auto& e : lines) {
    if (e->record >= 7 && e->record <= 13 && e->blink == 0) pageLines.push_back(e);
  }
  ASSERT_EQ(pageLines.size(), 7u);
  EXPECT_GT(typed[2].t, pageLines.front().t) << "the key came during the reveal";
  EXPECT_LT(typed[2].t, pageLines.back().t) << "the key came during the reveal";
  const auto waits = All<events::KeyWaitBegins>(events);
  const auto ends = All<events::KeyWaitEnds>(events);
  ASSERT_EQ(waits.size(), 4u);
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_TRUE(ends[2]->byKey);
  EXPECT_EQ(ends[2].t, waits[2].t) << "the hold ends at its first poll";
  // The last line takes its 16 x 20 ms and 150 ms, then the prompt, then the hold.
  EXPECT_NEAR(static_cast<double>(waits[2].t - pageLines.back().t), 16 * 20 + 150, 5);
  // The fade still runs, and the key never reaches a menu.
  EXPECT_EQ(All<events::FadeOutBegins>(events).size(), 1u);
  EXPECT_EQ(All<events::FadeOutEnds>(events).size(), 1u);
  const auto reads = All<events::KeyTaken>(events);
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[2]->code, 27);
}

TEST_F(PresentationTest, AfterAPageTheMainMenuOpensWithoutAWipe) {
  const auto events = RunKioskWith({"2", "1", "Space", "Esc"});
  const auto screens = All<events::ScreenShown>(events);
  const auto pictures = Pictures(events);
  ASSERT_EQ(screens.size(), 4u);
  ASSERT_EQ(pictures.size(), 4u);
  // A wipe takes a quarter of a second or so before the picture is loaded; none comes
  // before the main menu's picture.
  EXPECT_GE(pictures[1].t - screens[1].t, 150) << "the sub-menu wipes";
  EXPECT_GE(pictures[2].t - screens[2].t, 150) << "the page wipes";
  EXPECT_LT(pictures[3].t - screens[3].t, 20) << "the main menu does not";
  EXPECT_EQ(screens[3]->picture, "SEA.PCX");
  const auto fadeEnds = All<events::FadeOutEnds>(events);
  ASSERT_EQ(fadeEnds.size(), 1u);
  EXPECT_LT(screens[3].t - fadeEnds[0].t, 20) << "straight from the page's end";
}

}  // namespace
