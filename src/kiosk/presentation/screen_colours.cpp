/*
 * Lists, for each screen of the current booth, the palette indices it draws with and the pairs of
 * text and background colours that must be told apart. The lists are built from the booth data and
 * the constant style table, without drawing anything or needing InitPanelStyles. ColoursOf gathers
 * them in about the order of drawing, and Finish then turns the indices into a sorted set. A new
 * thing drawn on a screen must be added here as well, or its colours go unlisted.
 */
#include "kiosk/presentation/screen_colours.hpp"

#include <algorithm>
#include <cctype>

#include "kiosk/display/panel.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "kiosk/presentation/text_lines.hpp"
#include "kiosk/presentation/texts.hpp"

namespace presentation {

namespace {

// Scene openings wipe to it, page ends clear to it.
constexpr std::uint8_t kWipeColour = 0;

// The shadow colour counts only for styles that carry the shadow flag, as the others do not draw
// one.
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

// The title stands without a panel, so the boxed style is added after it, once for all the lines
// that follow.
void AddLines(ScreenColours& screen, const BoothScreen& source) {
  std::size_t next = 0;
  if (source.hasTitle && !source.lines.empty()) {
    const BoothLine& title = source.lines[next++];
    AddText(screen, LineName(title.number), title.line.fg, title.line.bg);
  }
  AddStyle(screen, BoxedLineStyle);
  for (; next < source.lines.size(); ++next) {
    const BoothLine& line = source.lines[next];
    AddText(screen, LineName(line.number), line.line.fg, line.line.bg);
  }
}

// A chosen item blinks: its text on the chosen style's face, then on the boxed line's.
void AddChosen(ScreenColours& screen, const BoothLine& line) {
  AddStyle(screen, ChosenItemStyle);
  const std::string what = LineName(line.number) + " when chosen";
  AddText(screen, what, line.line.fg, PanelStyleValues[ChosenItemStyle].fill, true);
  AddText(screen, what, line.line.fg, PanelStyleValues[BoxedLineStyle].fill, true);
}

void Finish(ScreenColours& screen) {
  screen.indices.push_back(kWipeColour);
  // Sorting has to come first, because std::unique removes only neighbouring duplicates: 15, 7, 15
  // and the wipe colour 0 become 0, 7, 15, 15 and then 0, 7, 15.
  std::sort(screen.indices.begin(), screen.indices.end());
  screen.indices.erase(std::unique(screen.indices.begin(), screen.indices.end()),
                       screen.indices.end());
}

// The main menu's snow and notice stand over its lines; a page's prompt comes last.
ScreenColours ColoursOf(const BoothScreen& source, bool mainMenu) {
  ScreenColours screen{source.name, source.picture, {}, {}};
  const char* prompt = "the prompt at the bottom";
  if (!source.IsPage()) AddText(screen, prompt, source.promptFg, source.promptBg);
  AddLines(screen, source);
  for (const BoothItem& item : source.items) AddChosen(screen, source.lines[item.line]);
  if (mainMenu) {
    AddStyle(screen, SnowBoxStyle);
    screen.indices.insert(screen.indices.end(),
                          {SnowEraseColour, SmallFlakeColour, MediumFlakeColour, LargeFlakeColour});
    AddStyle(screen, NoticePanelStyle);
    AddText(screen, "the warm-boot notice", NoticeLine.fg, NoticeLine.bg);
  }
  if (source.IsPage()) AddText(screen, prompt, source.promptFg, source.promptBg);
  Finish(screen);
  return screen;
}

// Compares without regard to ASCII letter case. The sizes are compared first because std::equal
// takes no end for b and would read past a shorter one. The casts are needed because std::tolower
// is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::vector<ScreenColours> AllScreenColours() {
  std::vector<ScreenColours> screens;
  // Index 0 is the main menu wherever it comes in the check order, and it alone gets the snow and
  // notice colours.
  for (int index : ScreensInCheckOrder(CurrentBooth())) {
    screens.push_back(ColoursOf(CurrentBooth().screens[index], index == 0));
  }
  return screens;
}

// A screen name must match exactly, a picture name in any letter case. If several screens share a
// picture, the first in check order is returned; with no match the result is empty, without a
// name.
ScreenColours FindScreenColours(std::string_view nameOrPicture) {
  for (ScreenColours& screen : AllScreenColours()) {
    if (screen.name == nameOrPicture || SameLetters(screen.picture, nameOrPicture)) {
      // screen is a reference into the temporary list, so without the move the return would copy
      // it.
      return std::move(screen);
    }
  }
  return {};
}

}  // namespace presentation
