// Which palette indices each screen draws with: its text lines and prompt, each a foreground
// on a background, and every index that its panels, snow, notice and wipes put on the screen.
// The tour's contrast check judges the text pairs and the picture converter keeps every index
// of a screen in the palette it makes, so both read this one description of the screens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

struct TextColours {
  std::string what;  // "text line 7", "text line 5 when chosen", "the prompt at the bottom"
  std::uint8_t fg;
  std::uint8_t bg;
  // A state of the blink that confirms a choice, shown for a moment: not one the line is
  // read in.
  bool flash = false;
};

struct ScreenColours {
  std::string name;
  std::string picture;
  std::vector<TextColours> texts;
  std::vector<std::uint8_t> indices;  // ascending, each once
};

// Every screen of the current booth: the main menu, then the menus and the pages in table
// order.
std::vector<ScreenColours> AllScreenColours();

// The screen of that name, or whose picture has that file name (in any letter case); an
// empty name when there is none.
ScreenColours FindScreenColours(std::string_view nameOrPicture);

}  // namespace presentation
