#include "kiosk/presentation/screen_colours.hpp"

#include <algorithm>
#include <cctype>

#include "kiosk/display/panel.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "kiosk/presentation/menus.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "kiosk/presentation/text_lines.hpp"
#include "kiosk/presentation/texts.hpp"

namespace presentation {

namespace {

// Scene openings wipe to it, page ends clear to it.
constexpr std::uint8_t kWipeColour = 0;

void AddStyle(ScreenColours& screen, std::uint8_t style) {
  const display::PanelStyle& s = PanelStyleValues[style];
  screen.indices.insert(screen.indices.end(), {s.light, s.groove, s.dark, s.fill});
  if ((s.flags & display::PanelShadow) != 0) screen.indices.push_back(s.shadow);
}

void AddText(ScreenColours& screen, std::string what, std::uint8_t fg, std::uint8_t bg,
             bool flash = false) {
  screen.indices.insert(screen.indices.end(), {fg, bg});
  screen.texts.push_back({std::move(what), fg, bg, flash});
}

std::string LineName(int record) {
  return "text line " + std::to_string(record);
}

void AddBoxedLines(ScreenColours& screen, int first, int last) {
  AddStyle(screen, BoxedLineStyle);
  for (int record = first; record <= last; ++record) {
    AddText(screen, LineName(record), TextLines[record].fg, TextLines[record].bg);
  }
}

// A chosen item blinks: its text on the chosen style's face, then on the boxed line's.
void AddChosen(ScreenColours& screen, int record) {
  AddStyle(screen, ChosenItemStyle);
  const std::string what = LineName(record) + " when chosen";
  AddText(screen, what, TextLines[record].fg, PanelStyleValues[ChosenItemStyle].fill, true);
  AddText(screen, what, TextLines[record].fg, PanelStyleValues[BoxedLineStyle].fill, true);
}

void Finish(ScreenColours& screen) {
  screen.indices.push_back(kWipeColour);
  std::sort(screen.indices.begin(), screen.indices.end());
  screen.indices.erase(std::unique(screen.indices.begin(), screen.indices.end()),
                       screen.indices.end());
}

ScreenColours MainMenuColours() {
  ScreenColours screen{MainMenuName, MainMenuPicture, {}, {}};
  AddText(screen, "the prompt at the bottom", MenuPromptFg, MenuPromptBg);
  const TextLine& title = TextLines[MainMenuTitleRecord];
  AddText(screen, LineName(MainMenuTitleRecord), title.fg, title.bg);
  AddBoxedLines(screen, MainMenuFirstBoxedRecord, MainMenuLastBoxedRecord);
  for (std::uint8_t record : MainMenuItemRecords) AddChosen(screen, record);
  AddStyle(screen, SnowBoxStyle);
  screen.indices.insert(screen.indices.end(),
                        {SnowEraseColour, SmallFlakeColour, MediumFlakeColour, LargeFlakeColour});
  AddStyle(screen, NoticePanelStyle);
  AddText(screen, "the warm-boot notice", NoticeLine.fg, NoticeLine.bg);
  Finish(screen);
  return screen;
}

ScreenColours SubMenuColours(const SubMenuScreen& menu) {
  ScreenColours screen{menu.name, menu.picture, {}, {}};
  AddText(screen, "the prompt at the bottom", MenuPromptFg, MenuPromptBg);
  AddBoxedLines(screen, menu.firstRecord, menu.lastRecord);
  for (int i = 0; i < menu.itemCount; ++i) AddChosen(screen, menu.items[i].record);
  Finish(screen);
  return screen;
}

ScreenColours PageColours(const PageScreen& page) {
  ScreenColours screen{page.name, page.picture, {}, {}};
  AddBoxedLines(screen, page.firstRecord, page.lastRecord);
  AddText(screen, "the prompt at the bottom", page.promptFg, page.promptBg);
  Finish(screen);
  return screen;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::vector<ScreenColours> AllScreenColours() {
  std::vector<ScreenColours> screens = {MainMenuColours()};
  for (const SubMenuScreen& menu : SubMenus) screens.push_back(SubMenuColours(menu));
  for (const PageScreen& page : Pages) screens.push_back(PageColours(page));
  return screens;
}

ScreenColours FindScreenColours(std::string_view nameOrPicture) {
  for (ScreenColours& screen : AllScreenColours()) {
    if (screen.name == nameOrPicture || SameLetters(screen.picture, nameOrPicture)) {
      return std::move(screen);
    }
  }
  return {};
}

}  // namespace presentation
