// A booth's own texts and menu tree, in a plain UTF-8 text file that a person edits in any
// editor (BOOTH.TXT in the pictures folder). One section per screen, one line per text line:
//
//   # A comment: any line whose first character other than a space is '#'.
//   menu prompt = "원하시는 번호의 키를 눌러만 주세요!"   (before the first screen: the
//   page prompt = "아무키나 누르세용!"                    bottom lines and the warm-boot
//   notice = "웜부팅 방지 장치. 메롱~"                    notice; each may be left out)
//
//   [MainMenu]                       the first screen is the main menu
//   picture = SEA.PCX
//   prompt = 15 100                  the bottom line's colours (15 on 100 if left out)
//   title = 0 0 15 80 30 0 "     학술동아리  누리샘  알림 시스템     "
//   item 1 GreetingMenu = 20 6 15 1 0 200 "(1)    누리샘이 여러분께              "
//   line = 20 20 10 1 0 0 "즐거운 추억을 하나씩 집어가십시오~    "
//
// The numbers of a line are its column (8 pixels) and row (19 pixels), its foreground and
// background colours, the milliseconds before each of its 16 glyph rows and after it. The
// text is everything between the first and the last '"', spaces included (they line the
// panels up). An item is a line that the key opens another screen from; a screen with items
// is a menu, one without is a page. Every screen but the main menu is opened by exactly one
// item.
//
// The file is checked as a whole: every fault is given with its line and column and what to
// do, and a file with any fault is not used at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kiosk/presentation/booth.hpp"

namespace presentation {

// The name the kiosk looks for in its pictures folder, in any letter case.
inline constexpr std::string_view BoothFileName = "BOOTH.TXT";

// A text file of the booth's few hundred lines is some tens of kilobytes; a larger one is
// not a texts file, and the heap of a DOS machine would not hold it.
inline constexpr std::uint64_t kMaxBoothFileSize = 256 * 1024;

// The fault of a file of that size: "is 300000 bytes; a texts file holds at most ...".
std::string TooLargeBoothFile(std::uint64_t size);

struct BoothFault {
  int line = 0;    // from 1
  int column = 0;  // from 1, in characters
  std::string message;
};

struct BoothReading {
  Booth booth;  // complete only when there are no faults
  std::vector<BoothFault> faults;
};

// specials: whether the glyph file of the special characters (Special.Fnt) is there, so that
// the symbols it draws may be written. A text larger than kMaxBoothFileSize is one fault.
BoothReading ReadBoothFile(std::string_view text, bool specials = false);

// "BOOTH.TXT:12:40: '𝄞' has no glyph: remove it"
std::string Describe(std::string_view fileName, const BoothFault& fault);

// The booth as its file: the starting point an exhibitor edits. Reading it back gives the
// same booth.
std::string WriteBoothFile(const Booth& booth);

}  // namespace presentation
