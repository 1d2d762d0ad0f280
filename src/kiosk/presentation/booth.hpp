// The booth's words and menu tree as data: one table of screens, each owning its lines, in
// the order their records are numbered. The built-in texts and a booth's own text file both
// become this, and the presentation draws every screen from it the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kiosk/hangul/johab_string.hpp"
#include "kiosk/presentation/texts.hpp"

namespace presentation {

// A line as drawn, with its words as written (UTF-8, padding spaces trimmed) for whoever
// reads the events aloud, and its number among all the booth's lines.
struct BoothLine {
  TextLine line;
  std::string words;
  int number = 0;
};

// A menu item: its key ('1' to '9'), the line that blinks when chosen (an index into the
// screen's lines) and the screen it opens (an index into the booth's screens).
struct BoothItem {
  std::uint8_t key = 0;
  int line = 0;
  int screen = 0;
};

// A screen: a menu when it has items, a page when it has none. A title, when there is one,
// is lines[0] and is drawn without a panel at scale 2 x 3; the others stand on panels.
struct BoothScreen {
  std::string name;
  std::string picture;
  bool hasTitle = false;
  std::vector<BoothLine> lines;
  std::vector<BoothItem> items;
  std::uint8_t promptFg = 15;
  std::uint8_t promptBg = 100;

  bool IsPage() const { return items.empty(); }
};

struct BoothText {
  hangul::JohabString text;
  std::string words;
};

// screens[0] is the main menu: the snow falls under its lines, Esc ends the kiosk there.
struct Booth {
  std::vector<BoothScreen> screens;
  BoothText menuPrompt;
  BoothText pageEnd;
  BoothText notice;  // drawn as NoticeLine, over the snow box
};

// The texts compiled into the program.
const Booth& BuiltInBooth();

// The booth the presentation shows: the built-in one until UseBooth replaces it.
const Booth& CurrentBooth();
void UseBooth(Booth booth);
void UseBuiltInBooth();

// The index of the screen of that name, or -1.
int FindScreen(const Booth& booth, const std::string& name);

// The screens' indices: the main menu, then the other menus, then the pages, each in table
// order (as the checks report them).
std::vector<int> ScreensInCheckOrder(const Booth& booth);

// The keys that lead from the main menu to each screen, as its items' digits.
std::vector<std::string> KeysTo(const Booth& booth, int screen);

}  // namespace presentation
