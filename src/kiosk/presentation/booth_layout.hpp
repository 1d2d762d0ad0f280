// Whether a booth's lines fit where they are drawn: on the screen, above the bottom prompt,
// clear of the main menu's snow box and of one another; the prompts across the screen and
// the notice inside the snow box.
#pragma once

#include <string>
#include <vector>

#include "kiosk/hangul/johab_string.hpp"
#include "kiosk/presentation/booth.hpp"

namespace presentation {

// Where a line is written in its file: its numbers and its text, columns from 1.
struct LinePlace {
  int line = 0;
  int numbersColumn = 0;
  int textColumn = 0;
};

struct LayoutFault {
  int line = 0;
  int column = 0;
  std::string message;
};

// places[i] is where screen.lines[i] is written.
std::vector<LayoutFault> CheckLayout(const BoothScreen& screen, bool mainMenu,
                                     const std::vector<LinePlace>& places);

// Empty when the text fits; else what is wrong and what to do.
std::string PromptFault(const hangul::JohabString& prompt);
std::string NoticeFault(const hangul::JohabString& notice);

}  // namespace presentation
