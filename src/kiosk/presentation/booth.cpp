/*
 * Expands a constant table of screens into a Booth the first time one is asked for, and hands out
 * the booth that the presentation shows. That is the one in fromFile when it holds a value,
 * otherwise the built-in one. Screens refer to each other by index, so the search functions work
 * alike on a built-in booth and on one read from a file. Storing or dropping a file's booth
 * changes what a reference from CurrentBooth leads to, so take a new one after a switch.
 */
#include "kiosk/presentation/booth.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace presentation {

namespace {

// A key of 0 marks an unused slot, which is what the slots without an initialiser in kScreens
// hold.
struct BuiltInItem {
  std::uint8_t key;
  int line;  // of its screen
  std::string_view screen;
};

struct BuiltInScreen {
  std::string_view name;
  std::string_view picture;
  bool hasTitle;
  int lineCount;  // the next lineCount records of TextLines
  std::uint8_t promptFg;
  std::uint8_t promptBg;
  std::array<BuiltInItem, 4> items;
};

// The tree in record order: name, picture, title, lines, prompt colours, items (key, line
// blinked, screen opened).
// clang-format off
constexpr std::array<BuiltInScreen, 13> kScreens{{
    {"MainMenu",        "SEA.PCX",      true,   5, 15, 100, {{{'1', 1, "GreetingMenu"},
                                                               {'2', 2, "MembersMenu"},
                                                               {'3', 3, "ClubInfoMenu"}}}},
    {"GreetingMenu",    "Sea2.PCX",     false,  2, 15, 100, {{{'1', 0, "NameMeaningPage"},
                                                               {'2', 1, "GreetingPage"}}}},
    {"NameMeaningPage", "Logo.PCX",     false,  7, 15, 200, {}},
    {"GreetingPage",    "Girl.PCX",     false, 10, 15, 200, {}},
    {"MembersMenu",     "S0000001.PCX", false,  5, 15, 100, {{{'1', 1, "GroupPage1"},
                                                               {'2', 2, "GroupPage2"},
                                                               {'3', 3, "GroupPage3"},
                                                               {'4', 4, "GroupPage4"}}}},
    {"GroupPage1",      "S0000002.PCX", false,  6, 15, 100, {}},
    {"GroupPage2",      "S0000005.PCX", false,  7,  0, 100, {}},
    {"GroupPage3",      "S0000006.PCX", false,  7,  0, 100, {}},
    {"GroupPage4",      "S0000003.PCX", false, 10, 15, 100, {}},
    {"ClubInfoMenu",    "Screen00.PCX", false,  4, 15, 100, {{{'1', 1, "HistoryPage"},
                                                               {'2', 2, "AdviserPage"},
                                                               {'3', 3, "OfficersPage"}}}},
    {"HistoryPage",     "Screen02.PCX", false,  6, 15, 100, {}},
    {"AdviserPage",     "Screen03.PCX", false,  4, 15, 100, {}},
    {"OfficersPage",    "Screen04.PCX", false,  6, 15, 100, {}},
}};
// clang-format on

constexpr int LinesOfTree() {
  int lines = 0;
  for (const BuiltInScreen& screen : kScreens) lines += screen.lineCount;
  return lines;
}
// MakeBuiltInBooth indexes TextLines by a running count, so a wrong lineCount must stop the build
// here and not shift or overrun the records.
static_assert(LinesOfTree() == TextLineCount, "every record belongs to one screen");

std::string WordsOf(const TextLineSpelling& spelling) {
  return std::string(reinterpret_cast<const char*>(spelling.text.data()), spelling.text.size());
}

BoothText TextOf(const hangul::JohabString& text, std::u8string_view words) {
  return {text, std::string(reinterpret_cast<const char*>(words.data()), words.size())};
}

Booth MakeBuiltInBooth() {
  Booth booth;
  // Runs on from screen to screen: MainMenu takes records 0 to 4, GreetingMenu 5 and 6,
  // NameMeaningPage 7 to 13.
  int record = 0;
  for (const BuiltInScreen& s : kScreens) {
    BoothScreen screen{std::string(s.name), std::string(s.picture), s.hasTitle, {}, {}, s.promptFg,
                       s.promptBg};
    for (int i = 0; i < s.lineCount; ++i, ++record) {
      screen.lines.push_back({TextLines[record], WordsOf(TextLineSpellings[record]), record});
    }
    booth.screens.push_back(std::move(screen));
  }
  // Items need a second pass, because a menu may open a screen further down the table: FindScreen
  // gives 9 for ClubInfoMenu only once all names are in the booth.
  for (std::size_t i = 0; i < kScreens.size(); ++i) {
    for (const BuiltInItem& item : kScreens[i].items) {
      if (item.key == 0) break;
      booth.screens[i].items.push_back(
          {item.key, item.line, FindScreen(booth, std::string(item.screen))});
    }
  }
  booth.menuPrompt = TextOf(MenuPromptText, MenuPromptWords);
  booth.pageEnd = TextOf(PageEndText, PageEndWords);
  booth.notice = TextOf(NoticeLine.text, NoticeWords);
  return booth;
}

// A booth of the file's, when one is used; the built-in one is not copied. Nothing is built
// before the program first asks for it (no work at start-up before the first frame).
std::optional<Booth> fromFile;

}  // namespace

// Built once, at the first call; the reference then stays good until the program ends.
const Booth& BuiltInBooth() {
  static const Booth booth = MakeBuiltInBooth();
  return booth;
}

const Booth& CurrentBooth() {
  return fromFile ? *fromFile : BuiltInBooth();
}

void UseBooth(Booth booth) {
  fromFile = std::move(booth);
}

void UseBuiltInBooth() {
  fromFile.reset();
}

int FindScreen(const Booth& booth, const std::string& name) {
  for (std::size_t i = 0; i < booth.screens.size(); ++i) {
    if (booth.screens[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> ScreensInCheckOrder(const Booth& booth) {
  std::vector<int> order;
  if (booth.screens.empty()) return order;
  order.push_back(0);
  // Screen 0 is left out of both passes, so it stays first even without items. The built-in tree
  // gives 0, then the menus 1, 4, 9, then the pages 2, 3, 5 to 8, 10 to 12.
  for (bool pages : {false, true}) {
    for (std::size_t i = 1; i < booth.screens.size(); ++i) {
      if (booth.screens[i].IsPage() == pages) order.push_back(static_cast<int>(i));
    }
  }
  return order;
}

// For GroupPage3 (index 7) the walk finds key '3' in MembersMenu, then key '2' in MainMenu, and
// returns "2", "3". The result is empty for the main menu itself and for a screen that no item
// opens.
std::vector<std::string> KeysTo(const Booth& booth, int screen) {
  // Walks up from the screen to the main menu; a tree has no more steps than screens.
  std::vector<std::string> keys;
  for (std::size_t steps = 0; screen > 0 && steps < booth.screens.size(); ++steps) {
    bool found = false;
    for (std::size_t from = 0; from < booth.screens.size() && !found; ++from) {
      for (const BoothItem& item : booth.screens[from].items) {
        if (item.screen != screen) continue;
        // The walk meets the last key first, so each goes in front.
        keys.insert(keys.begin(), std::string(1, static_cast<char>(item.key)));
        screen = static_cast<int>(from);
        found = true;
        break;
      }
    }
    if (!found) return {};
  }
  return keys;
}

}  // namespace presentation
