// The booth as its text file (booth_file.hpp): a header that says how to edit it, then the
// prompts and the notice, then every screen in the order its lines are numbered.
#include "kiosk/presentation/booth_file.hpp"

namespace presentation {

namespace {

// Renders a Booth in the syntax that the Reader in booth_file.cpp parses, and returns it as one
// string without touching the disk. WriteBoothFile decides the order of the settings, while small
// helpers render one value each. The header is made of # lines, which the reader skips. Names,
// numbers and padding are written so that they can be read back into the same fields.
constexpr const char* kHeader =
    "# The kiosk's texts and menus. Edit this file in any text editor, save it as UTF-8 and\n"
    "# put it in the pictures folder as BOOTH.TXT; check it with kiosk-tour --check.\n"
    "# Lines that begin with # are comments.\n"
    "#\n"
    "# First the bottom line of every menu, that of every page, and the notice shown over\n"
    "# the snow at Ctrl+Alt+Del. Then one [section] per screen; the first is the main menu.\n"
    "#   picture = NAME.PCX   the screen's picture, in the pictures folder\n"
    "#   prompt = FG BG       the colours of its bottom line\n"
    "#   title = ...          a line drawn large without a panel (before the other lines)\n"
    "#   line = ...           a line on a panel\n"
    "#   item KEY SCREEN = ...  a line on a panel that key KEY (1 to 9) chooses, opening\n"
    "#                        SCREEN; a screen with items is a menu, one without is a page\n"
    "# A line's numbers: COL ROW (the grid of 8 x 19 pixels), FG BG (palette colours), the\n"
    "# milliseconds before each of its 16 rows of pixels and after the line. Its text is\n"
    "# all between the first and the last '\"', spaces included: they line the panels up.\n"
    "# A Hangul syllable takes two bytes, a Latin letter one; a panel is as wide as its\n"
    "# bytes.\n";

// A '"' inside the words needs no escape: the reader takes all between the first and the last one.
std::string Quoted(const BoothText& text) {
  return "\"" + text.words + "\"";
}

// The line's text as written: its words between the spaces that pad its Johab.
std::string Padded(const BoothLine& line) {
  const hangul::JohabString& t = line.line.text;
  int leading = 0;
  while (leading < t.length && t.bytes[leading] == ' ') ++leading;
  // Stops at the leading spaces, so a text of three spaces counts as three leading and none
  // trailing, not as six.
  int trailing = 0;
  while (trailing < t.length - leading && t.bytes[t.length - 1 - trailing] == ' ') ++trailing;
  return std::string(leading, ' ') + line.words + std::string(trailing, ' ');
}

// The order must match the one in which ReadTextLine fills a TextLine. The space after the last
// number separates it from the opening quote.
std::string Numbers(const TextLine& l) {
  std::string out;
  for (int n :
       {static_cast<int>(l.col), static_cast<int>(l.row), static_cast<int>(l.fg),
        static_cast<int>(l.bg), static_cast<int>(l.rowDelay), static_cast<int>(l.afterDelay)}) {
    out += std::to_string(n) + " ";
  }
  return out;
}

}  // namespace

std::string WriteBoothFile(const Booth& booth) {
  std::string out = kHeader;
  // These three must come before the first section, since the reader takes them only while no
  // screen is open.
  out += "\nmenu prompt = " + Quoted(booth.menuPrompt) + "\n";
  out += "page prompt = " + Quoted(booth.pageEnd) + "\n";
  out += "notice = " + Quoted(booth.notice) + "\n";
  for (const BoothScreen& screen : booth.screens) {
    out += "\n[" + screen.name + "]\n";
    out += "picture = " + screen.picture + "\n";
    out += "prompt = " + std::to_string(screen.promptFg) + " " + std::to_string(screen.promptBg) +
           "\n";
    for (std::size_t i = 0; i < screen.lines.size(); ++i) {
      const BoothLine& line = screen.lines[i];
      std::string setting = i == 0 && screen.hasTitle ? "title" : "line";
      for (const BoothItem& item : screen.items) {
        if (item.line != static_cast<int>(i)) continue;
        setting = "item " + std::string(1, static_cast<char>(item.key)) + " " +
                  booth.screens[item.screen].name;
      }
      out += setting + " = " + Numbers(line.line) + "\"" + Padded(line) + "\"\n";
    }
  }
  return out;
}

}  // namespace presentation
