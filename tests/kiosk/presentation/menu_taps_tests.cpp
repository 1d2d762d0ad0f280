// Taps on the headless host: a tap types the key of the menu item under it, Esc off a
// sub-menu's items, a key that ends a hold, and nothing where no wait would take a key. The
// kiosk itself only ever sees keys, so a tap must lead where its key leads.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "hosts/common/tap_keys.hpp"
#include "kiosk/presentation/presentation_fixture.hpp"

namespace {

using kiosk_test::All;
using kiosk_test::TimedEvent;
using presentation_test::PresentationTest;
namespace events = events;

std::vector<std::string> ScreenNames(const std::vector<TimedEvent>& record) {
  std::vector<std::string> names;
  for (const auto& e : All<events::ScreenShown>(record)) names.push_back(e->name);
  return names;
}

std::vector<int> KeysTaken(const std::vector<TimedEvent>& record) {
  std::vector<int> codes;
  for (const auto& e : All<events::KeyTaken>(record)) codes.push_back(e->code);
  return codes;
}

std::string TapAt(const events::Box& box) {
  return "tap=" + std::to_string((box.x1 + box.x2) / 2) + "," +
         std::to_string((box.y1 + box.y2) / 2);
}

std::string Joined(const std::vector<std::string>& keys) {
  std::string s;
  for (const auto& k : keys) s += k + " ";
  return s;
}

class MenuTapsTest : public PresentationTest {
 protected:
  // Every menu's items, as the menus publish them on a walk through the three sub-menus.
  std::map<std::string, events::MenuShown> Menus() {
    std::map<std::string, events::MenuShown> menus;
    for (const auto& e :
         All<events::MenuShown>(RunKioskWith({"1", "Esc", "2", "Esc", "3", "Esc", "Esc"}))) {
      menus[e->name] = e.e;
    }
    TearDown();
    return menus;
  }

  std::vector<std::string> ScreensOf(const std::vector<std::string>& script) {
    const auto events = RunKioskWith(script);
    TearDown();
    return ScreenNames(events);
  }
};

TEST_F(MenuTapsTest, ATapOnEachItemOpensTheScreenItsKeyOpens) {
  const auto menus = Menus();
  ASSERT_EQ(menus.size(), 4u);
  // The main menu's items, then each sub-menu's, reached by its main-menu key.
  const std::vector<std::pair<std::string, std::string>> paths = {
      {"MainMenu", ""}, {"GreetingMenu", "1"}, {"MembersMenu", "2"}, {"ClubInfoMenu", "3"}};
  int compared = 0;
  for (const auto& [name, reach] : paths) {
    const events::MenuShown& menu = menus.at(name);
    ASSERT_FALSE(menu.items.empty()) << name;
    for (const events::MenuItemPlace& item : menu.items) {
      std::vector<std::string> byKey, byTap;
      if (!reach.empty()) byKey.push_back(reach), byTap.push_back(reach);
      byKey.push_back(std::string(1, static_cast<char>(item.key)));
      byTap.push_back(TapAt(item.box));
      // A page's hold cut short, then back out to the end.
      for (const char* rest : {"Space", "Esc", "Esc"}) byKey.push_back(rest), byTap.push_back(rest);
      const auto keyScreens = ScreensOf(byKey);
      ASSERT_GT(keyScreens.size(), reach.empty() ? 1u : 2u) << Joined(byKey);
      EXPECT_EQ(ScreensOf(byTap), keyScreens) << Joined(byTap) << "against " << Joined(byKey);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 3 + 2 + 4 + 3);
}

TEST_F(MenuTapsTest, ATapOffTheItemsGoesBackFromASubMenuAndDoesNothingOnTheMainMenu) {
  // Corners of the screen and a point between the main menu's snow box and its prompt.
  for (const char* off : {"tap=0,0", "tap=639,0", "tap=2,470"}) {
    SCOPED_TRACE(off);
    EXPECT_EQ(ScreensOf({"2", off, "Esc"}),
              (std::vector<std::string>{"MainMenu", "MembersMenu", "MainMenu"}));
    const auto events = RunKioskWith({off, "Esc"});
    TearDown();
    EXPECT_EQ(ScreenNames(events), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(KeysTaken(events), std::vector<int>{27}) << "the main menu read a key for the tap";
  }
}

TEST_F(MenuTapsTest, ATapDuringAPagesHoldEndsItAsAKeyDoes) {
  const auto holdEnds = [this](const std::vector<std::string>& script) {
    std::vector<events::KeyWaitEnds> ends;
    for (const auto& e : All<events::KeyWaitEnds>(RunKioskWith(script))) {
      if (e->wait == events::Wait::TicksOrKey) ends.push_back(e.e);
    }
    TearDown();
    return ends;
  };
  const auto byTap = holdEnds({"1", "2", "tap=320,240", "Esc", "Esc"});
  ASSERT_EQ(byTap.size(), 1u);
  EXPECT_TRUE(byTap[0].byKey);
  EXPECT_EQ(byTap, holdEnds({"1", "2", "Space", "Esc", "Esc"}));
}

// Fed the events of a screen as the kiosk publishes them, the taps' keys follow its waits.
TEST(TapKeysTest, ATapTypesAKeyOnlyWhileAWaitIsOpen) {
  const events::Box item1{160, 100, 470, 140};
  const events::Box item2{160, 150, 470, 190};
  const events::MenuShown sub{"MembersMenu", {{'1', item1}, {'2', item2}}, true};
  const events::MenuShown main{"MainMenu", {{'1', item1}, {'2', item2}}, false};
  const events::KeyWaitBegins menuWait{events::Wait::MenuKey, 0};
  const events::KeyWaitEnds menuEnd{events::Wait::MenuKey, true, '1'};
  const events::KeyWaitBegins hold{events::Wait::TicksOrKey, 20};
  const events::KeyWaitEnds holdEnd{events::Wait::TicksOrKey, true, 0};
  const events::ScreenShown screen{"MembersMenu", "S0000001.PCX"};
  struct Case {
    const char* what;
    std::vector<events::Event> seen;
    int x, y;
    std::optional<std::string_view> key;
  };
  const std::vector<Case> cases = {
      {"before any wait", {}, 300, 120, std::nullopt},
      {"a menu drawn, its wait not begun (a wipe, a blink)", {screen, sub}, 300, 120, std::nullopt},
      {"item 1", {screen, sub, menuWait}, 300, 120, "1"},
      {"item 2 at its top left corner", {screen, sub, menuWait}, 160, 150, "2"},
      {"item 2 at its bottom right corner", {screen, sub, menuWait}, 470, 190, "2"},
      {"between the items on a sub-menu", {screen, sub, menuWait}, 300, 145, "Esc"},
      {"between the items on the main menu", {screen, main, menuWait}, 300, 145, std::nullopt},
      {"after the wait took its key", {screen, sub, menuWait, menuEnd}, 300, 120, std::nullopt},
      {"the next screen's wipe", {screen, sub, menuWait, menuEnd, screen}, 300, 120, std::nullopt},
      {"a page's hold", {screen, hold}, 300, 120, "Space"},
      {"a notice's hold inside the menu's wait", {screen, main, menuWait, hold}, 300, 120, "Space"},
      {"the menu again once the notice is gone",
       {screen, main, menuWait, hold, holdEnd},
       300,
       120,
       "1"},
  };
  for (const Case& c : cases) {
    hosts::TapKeys taps;
    for (const events::Event& e : c.seen) taps.Observe(e);
    EXPECT_EQ(taps.KeyFor(c.x, c.y), c.key) << c.what;
  }
}

}  // namespace
