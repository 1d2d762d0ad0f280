#include "kiosk/presentation/menus.hpp"

#include <array>
#include <span>
#include <string>

#include "events/events.hpp"
#include "kiosk/display/palette.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/hangul/text_renderer.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/scene_opening.hpp"
#include "kiosk/presentation/text_lines.hpp"
#include "kiosk/presentation/texts.hpp"
#include "kiosk/presentation/waits.hpp"
#include "pc/dos/console.hpp"
#include "pc/publish.hpp"

namespace presentation {

namespace {

constexpr std::uint8_t kWipe = 1;

enum PageIndex {
  kNameMeaning,
  kGreeting,
  kGroup1,
  kGroup2,
  kGroup3,
  kGroup4,
  kHistory,
  kAdviser,
  kOfficers,
};

void DrawBoxedRecords(std::uint8_t first, std::uint8_t last) {
  SetTextScale(1, 2);
  for (int record = first; record <= last; ++record) DrawBoxedLine(TextLines[record], record);
}

void AnnounceMenu(const SubMenuScreen& menu) {
  std::array<ItemOnScreen, 4> items{};
  for (int i = 0; i < menu.itemCount; ++i) items[i] = {menu.items[i].key, menu.items[i].record};
  AnnounceMenu(menu.name, std::span(items.data(), menu.itemCount), true);
}

}  // namespace

void AnnounceScreen(std::string_view name, std::string_view picture) {
  pc::Publish(events::ScreenShown{std::string(name), std::string(picture)});
}

void AnnounceMenu(std::string_view name, std::span<const ItemOnScreen> items,
                  bool otherKeysGoBack) {
  events::MenuShown shown{std::string(name), {}, otherKeysGoBack};
  for (const ItemOnScreen& item : items) {
    const Rectangle panel = BoxedLinePanel(TextLines[item.record]);
    shown.items.push_back({item.key, {panel.x1, panel.y1, panel.x2, panel.y2}});
  }
  pc::Publish(shown);
}

// name, picture, first and last record, end prompt foreground and background.
constexpr std::array<PageScreen, PageCount> Pages{{
    {"NameMeaningPage", "Logo.PCX", 7, 13, 15, 200},
    {"GreetingPage", "Girl.PCX", 14, 23, 15, 200},
    {"GroupPage1", "S0000002.PCX", 29, 34, 15, 100},
    {"GroupPage2", "S0000005.PCX", 35, 41, 0, 100},
    {"GroupPage3", "S0000006.PCX", 42, 48, 0, 100},
    {"GroupPage4", "S0000003.PCX", 49, 58, 15, 100},
    {"HistoryPage", "Screen02.PCX", 63, 68, 15, 100},
    {"AdviserPage", "Screen03.PCX", 69, 72, 15, 100},
    {"OfficersPage", "Screen04.PCX", 73, 78, 15, 100},
}};

// name, picture, first and last record, items: key, record blinked, page shown.
constexpr std::array<SubMenuScreen, SubMenuCount> SubMenus{{
    {"GreetingMenu",
     "Sea2.PCX",
     5,
     6,
     2,
     {{{'1', 5, &Pages[kNameMeaning]}, {'2', 6, &Pages[kGreeting]}}}},
    {"MembersMenu",
     "S0000001.PCX",
     24,
     28,
     4,
     {{{'1', 25, &Pages[kGroup1]},
       {'2', 26, &Pages[kGroup2]},
       {'3', 27, &Pages[kGroup3]},
       {'4', 28, &Pages[kGroup4]}}}},
    {"ClubInfoMenu",
     "Screen00.PCX",
     59,
     62,
     3,
     {{{'1', 60, &Pages[kHistory]}, {'2', 61, &Pages[kAdviser]}, {'3', 62, &Pages[kOfficers]}}}},
}};

namespace {

// The bottom row's prompt, at the normal scale.
void DrawPrompt(std::uint8_t fg, std::uint8_t bg, const hangul::JohabString& text) {
  SetTextScale(1, 1);
  hangul::TextStyle.foreground = fg;
  hangul::TextStyle.background = bg;
  pc::Publish(events::PromptDrawn{fg, bg});
  hangul::DrawText(0, PromptY, 0, text);
}

}  // namespace

void ShowMenuPrompt(std::uint8_t fg, std::uint8_t bg) {
  DrawPrompt(fg, bg, MenuPromptText);
}

void EndPage(std::uint8_t fg, std::uint8_t bg) {
  DrawPrompt(fg, bg, PageEndText);
  WaitTicksOrKey(PageHoldUnits);
  display::SavePalette();
  pc::Publish(events::FadeOutBegins{PageFadeSteps});
  for (int step = 0; step < PageFadeSteps; ++step) {
    display::FadeStep(-1);
    pc::console::Delay(PageFadeStepMs);
  }
  pc::Publish(events::FadeOutEnds{});
  display::ClearScreen(0);
  display::RestorePalette();
}

void RunSubMenu(const SubMenuScreen& menu) {
  AnnounceScreen(menu.name, menu.picture);
  OpenScene(menu.picture, kWipe);
  ShowMenuPrompt(MenuPromptFg, MenuPromptBg);
  DrawBoxedRecords(menu.firstRecord, menu.lastRecord);
  AnnounceMenu(menu);
  const std::uint8_t key = WaitMenuKey();
  for (int i = 0; i < menu.itemCount; ++i) {
    const MenuItem& item = menu.items[i];
    if (item.key != key) continue;
    BlinkBoxedLine(TextLines[item.record], item.record);
    ShowPage(*item.page);
    return;
  }
}

void ShowPage(const PageScreen& page) {
  AnnounceScreen(page.name, page.picture);
  OpenScene(page.picture, kWipe);
  DrawBoxedRecords(page.firstRecord, page.lastRecord);
  EndPage(page.promptFg, page.promptBg);
}

void GreetingMenu() {
  RunSubMenu(SubMenus[0]);
}
void MembersMenu() {
  RunSubMenu(SubMenus[1]);
}
void ClubInfoMenu() {
  RunSubMenu(SubMenus[2]);
}

void NameMeaningPage() {
  ShowPage(Pages[kNameMeaning]);
}
void GreetingPage() {
  ShowPage(Pages[kGreeting]);
}
void GroupPage1() {
  ShowPage(Pages[kGroup1]);
}
void GroupPage2() {
  ShowPage(Pages[kGroup2]);
}
void GroupPage3() {
  ShowPage(Pages[kGroup3]);
}
void GroupPage4() {
  ShowPage(Pages[kGroup4]);
}
void HistoryPage() {
  ShowPage(Pages[kHistory]);
}
void AdviserPage() {
  ShowPage(Pages[kAdviser]);
}
void OfficersPage() {
  ShowPage(Pages[kOfficers]);
}

}  // namespace presentation
