// The three sub-menus and the nine pages. A screen is a row of a table: its name (as the
// event log shows it), its picture, the records it draws; a sub-menu also lists its items,
// each a digit, the record that blinks and the page that follows. RunSubMenu and ShowPage
// are the two shapes every screen takes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace presentation {

struct PageScreen {
  std::string_view name;
  std::string_view picture;
  std::uint8_t firstRecord;
  std::uint8_t lastRecord;
  std::uint8_t promptFg;
  std::uint8_t promptBg;
};

struct MenuItem {
  std::uint8_t key;
  std::uint8_t record;
  const PageScreen* page;
};

struct SubMenuScreen {
  std::string_view name;
  std::string_view picture;
  std::uint8_t firstRecord;
  std::uint8_t lastRecord;
  std::uint8_t itemCount;
  std::array<MenuItem, 4> items;
};

inline constexpr int PageCount = 9;
inline constexpr int SubMenuCount = 3;

extern const std::array<PageScreen, PageCount> Pages;
extern const std::array<SubMenuScreen, SubMenuCount> SubMenus;

// The main menu's own screen, for readers of the whole tree (the tour's check).
inline constexpr std::string_view MainMenuName = "MainMenu";
inline constexpr std::string_view MainMenuPicture = "SEA.PCX";

// Every sub-menu's prompt colours.
inline constexpr std::uint8_t MenuPromptFg = 15;
inline constexpr std::uint8_t MenuPromptBg = 100;

// The bottom prompts, at scale 1 x 1 from (0, 465).
inline constexpr std::int16_t PromptY = 465;

// The end of a page: the prompt held 20 units or until a key, then a fade to black.
inline constexpr std::uint8_t PageHoldUnits = 20;
inline constexpr int PageFadeSteps = 64;
inline constexpr std::uint16_t PageFadeStepMs = 10;
void ShowMenuPrompt(std::uint8_t fg, std::uint8_t bg);
void EndPage(std::uint8_t fg, std::uint8_t bg);

// What a host learns of the screens: which one starts, with its picture; and once a menu is
// drawn, which keys it takes where (each item's key and the panel of its record).
struct ItemOnScreen {
  std::uint8_t key;
  std::uint8_t record;
};
void AnnounceScreen(std::string_view name, std::string_view picture);
void AnnounceMenu(std::string_view name, std::span<const ItemOnScreen> items, bool otherKeysGoBack);

void RunSubMenu(const SubMenuScreen& menu);
void ShowPage(const PageScreen& page);

void GreetingMenu();
void MembersMenu();
void ClubInfoMenu();

void NameMeaningPage();
void GreetingPage();
void GroupPage1();
void GroupPage2();
void GroupPage3();
void GroupPage4();
void HistoryPage();
void AdviserPage();
void OfficersPage();

}  // namespace presentation
