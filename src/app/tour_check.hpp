// kiosk-tour --check: what a person runs on a folder of pictures before an exhibition. It
// looks at each picture the menu tree names, then runs the whole tree (every sub-menu and
// page, the warm-boot notice, Esc) and, as each picture is opened, judges every text that
// its screen draws (presentation/screen_colours.hpp) in the palette it loaded.
//
// Errors: a picture that cannot be opened or that the kiosk cannot show (not a PCX picture,
// too short, a kind it does not draw or draws wrong, another size than 640 x 480, image data
// that ends before the screen is full; the fixable ones name kiosk-picture), a line
// or prompt whose foreground and background colours are the same or nearly the same in the
// picture's palette as the DAC holds it once the picture is loaded, or whose contrast ratio
// (WCAG 2, app/contrast.hpp) is below 3:1, a screen the run did not reach, a run that ends
// with a run-time error, and each fault of the booth's texts file (which the kiosk then
// refuses as a whole). Warnings: a line or prompt whose contrast is below 4.5:1 (a chosen
// item's flash is judged by the first rule alone). Notes: font files that are absent or were
// rejected.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events/events.hpp"

namespace tour {

// Two colours closer than this (Euclidean, in the DAC's 6-bit levels) count as nearly the
// same: at 10 levels, black on a dark gray of (5, 5, 5) is an error and on (6, 6, 6) is not.
inline constexpr double kNearlySameDistance = 10.0;

double ColourDistance(const std::uint8_t* a, const std::uint8_t* b);

// Names compared as DOS compares them, whatever the letter case.
bool SameFileName(std::string_view a, std::string_view b);

// The keys that take the kiosk through its whole tree.
std::vector<std::string> CheckScript();

// What the check makes of one picture file (the kiosk looks at its pictures the same way when
// it starts): an error when the kiosk cannot show it as it is, else maybe a note; remedy when
// converting it with kiosk-picture mends the error (not a PCX, the wrong kind or size).
struct PictureJudgement {
  std::string error;
  std::string note;
  bool remedy = false;
};
PictureJudgement JudgePictureFile(std::span<const std::uint8_t> file);

// Each screen of the menu tree with the picture it opens, the main menu first: views of the
// booth the kiosk shows, good until it starts again.
std::vector<std::pair<std::string_view, std::string_view>> ScreenPictures();

class Check {
 public:
  // Looks at the picture and font files; the machine must be powered on (files are opened
  // as the kiosk opens them). Gives the names of the files that would stop or spoil the run,
  // which the run should then go without.
  std::vector<std::string> CheckPictureFiles();

  // Watches the run.
  void OnEvent(const events::Event& event);

  // Prints the findings on standard output and gives the exit status: 0 without errors.
  int Report(int kioskStatus);

 private:
  void Error(std::string text);
  void Warning(std::string text);
  void Note(std::string text);
  void CheckColours(std::string_view what, int fg, int bg, bool flash);
  void NoteFonts();

  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
  std::vector<std::string> notes_;
  std::set<std::string> said_;
  std::set<std::string> visited_;
  std::set<std::string> brokenFonts_;
  std::map<std::string, bool> pictureUsable_;  // by file name: opened and showable
  std::string screen_ = "start-up";
  std::string picture_;
  bool pictureOpened_ = false;
  bool noticeShown_ = false;
  bool fontsNoted_ = false;
};

}  // namespace tour
