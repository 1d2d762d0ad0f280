// Everything the guest tells its host as it runs, one type per kind of event: what the screen
// shows (mode, screen, picture, text lines, menu items and where they are), when it waits for
// a key and which key it takes, tones, run-time errors and the end. Publishing costs no
// emulated time and changes nothing the guest sees.
//
// Hosts receive each event as it happens (Host::Publish) and act on its type: the headless
// host types its next scripted key when a key wait begins, the tour names its screenshots
// after the screen shown, a pointer is mapped to the menu item under it. JSON exists only
// where a log is written (hosts/common/event_log.hpp), which also says how each event
// is spelled there.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace events {

// Emulated time, as the PC counts it.
using Nanoseconds = std::int64_t;

// An area of the 640 x 480 screen from (x1, y1) to (x2, y2), both corners drawn.
struct Box {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Box&) const = default;
};

// The display module set a mode of its table (index into it).
struct ModeSet {
  std::uint8_t index = 0;
  bool operator==(const ModeSet&) const = default;
};

// The video BIOS set a mode: a VBE mode number, or a standard mode (0-7Fh).
struct BiosModeSet {
  std::uint16_t mode = 0;
  bool operator==(const BiosModeSet&) const = default;
};

// The video BIOS switched the display's refresh off (blanked) or on.
struct DisplayBlanked {
  bool blanked = false;
  bool operator==(const DisplayBlanked&) const = default;
};

// A screen of the presentation starts: its name and the picture it opens.
struct ScreenShown {
  std::string name;
  std::string picture;
  bool operator==(const ScreenShown&) const = default;
};

// A menu waits for its key with these items on the screen: the key that chooses each and the
// panel it stands on. Panels one above the other may share their edge row, which the lower
// one is drawn over.
struct MenuItemPlace {
  std::uint8_t key = 0;
  Box box;
  bool operator==(const MenuItemPlace&) const = default;
};
struct MenuShown {
  std::string name;
  std::vector<MenuItemPlace> items;
  // Whether any key but the items' takes the menu back (a sub-menu) or is ignored (the main
  // menu).
  bool otherKeysGoBack = false;
  bool operator==(const MenuShown&) const = default;
};

// The picture loader drew a picture file, or did not.
struct PictureOpened {
  std::string name;
  bool operator==(const PictureOpened&) const = default;
};
enum class PictureFailure : std::uint8_t {
  Missing,         // the file cannot be opened
  NoGraphicsMode,  // no graphics mode is set, so the loader does not look for the file
  Unrecorded,      // read back from a log, which does not say why
};
struct PictureFailed {
  std::string name;
  PictureFailure reason = PictureFailure::Missing;
  bool operator==(const PictureFailed&) const = default;
};

// A text line was drawn: its record number in the presentation's table (-1 for a line that
// is not one of them, the warm-boot notice), its colours, where it starts, its length in
// bytes, the step of a chosen item's blink (0 when not blinking), the area it covers (its
// panel, for a boxed line) and its words as the booth's texts write them (UTF-8, without
// padding spaces), for a reader that speaks or shows them.
struct TextLineDrawn {
  std::int16_t record = -1;
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint8_t bytes = 0;
  std::uint8_t blink = 0;
  Box box;
  std::string words;
  bool operator==(const TextLineDrawn&) const = default;
};

// The prompt at the bottom of a menu or page was drawn in these colours, with these words.
struct PromptDrawn {
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  std::string words;
  bool operator==(const PromptDrawn&) const = default;
};

// The two kinds of key wait: a menu's wait for its key (which times out after 450 timer
// ticks), and a hold of so many 18-tick units that a key cuts short (a page's end, the
// warm-boot notice).
enum class Wait : std::uint8_t { MenuKey, TicksOrKey };

struct KeyWaitBegins {
  static constexpr std::int32_t kMenuKeyTicks = 450;
  static constexpr std::int32_t kTicksPerUnit = 18;

  Wait wait = Wait::MenuKey;
  std::uint8_t units = 0;  // of a TicksOrKey hold
  // The timer ticks from its start after which the wait ends by itself if no key comes.
  constexpr std::int32_t Ticks() const {
    return wait == Wait::MenuKey ? kMenuKeyTicks : units * kTicksPerUnit;
  }
  bool operator==(const KeyWaitBegins&) const = default;
};
// A key wait ended, by a key or by its time running out. A menu's wait gives the key it took
// (its ASCII code, or the scan code of an extended key); a hold flushes the key unread.
struct KeyWaitEnds {
  Wait wait = Wait::MenuKey;
  bool byKey = false;
  std::uint8_t key = 0;
  bool operator==(const KeyWaitEnds&) const = default;
};
// A key was read from the BIOS buffer.
struct KeyTaken {
  std::uint8_t code = 0;
  bool operator==(const KeyTaken&) const = default;
};

// The speaker started a tone, and stopped one (hz, and how long it sounded).
struct ToneOn {
  unsigned hz = 0;
  bool operator==(const ToneOn&) const = default;
};
struct ToneOff {
  unsigned hz = 0;
  Nanoseconds length = 0;
  bool operator==(const ToneOff&) const = default;
};

// The end of a page: its fade to black begins (in so many steps) and ends.
struct FadeOutBegins {
  int steps = 0;
  bool operator==(const FadeOutBegins&) const = default;
};
struct FadeOutEnds {
  bool operator==(const FadeOutEnds&) const = default;
};

// The warm-boot notice: shown over the snow box, cleared again, or a further Ctrl+Alt+Del
// dropped while one is under way; and each beep it gives instead outside the main menu.
struct NoticeShown {
  bool operator==(const NoticeShown&) const = default;
};
struct NoticeCleared {
  bool operator==(const NoticeCleared&) const = default;
};
struct NoticeDropped {
  bool operator==(const NoticeDropped&) const = default;
};
struct Beep {
  unsigned hz = 0;
  unsigned ms = 0;
  bool operator==(const Beep&) const = default;
};

// The BIOS restarts the machine (a Ctrl+Alt+Del that nothing swallowed).
struct Restart {
  bool operator==(const Restart&) const = default;
};
// The run-time stops the program with a run-time error.
struct RuntimeError {
  int code = 0;
  bool operator==(const RuntimeError&) const = default;
};
// The booth's own texts file was read at start: used (so many screens and lines), or
// refused as a whole for its faults, each "FILE:LINE:COLUMN: what is wrong: what to do",
// the built-in texts shown instead.
struct TextsRead {
  std::string file;
  std::vector<std::string> faults;
  int screens = 0;
  int lines = 0;
  bool operator==(const TextsRead&) const = default;
};
// The program ends with an exit status.
struct Exit {
  int status = 0;
  bool operator==(const Exit&) const = default;
};
// The machine switches off with status, whatever the cause; the last event of every run.
struct PowerOff {
  int status = 0;
  bool operator==(const PowerOff&) const = default;
};

// Events of a host rather than of the guest, kept in the same log: the headless host typed a
// scripted key, a run passed its time limit, the audio guide's switch and speech; a
// kiosk's log adds each run's start.
struct KeyTyped {
  std::string key;
  bool operator==(const KeyTyped&) const = default;
};
struct LimitReached {
  std::int64_t seconds = 0;
  bool operator==(const LimitReached&) const = default;
};
struct RunStarted {
  std::string pictures;  // the folder the run takes its pictures from
  bool operator==(const RunStarted&) const = default;
};
// The audio guide was switched on or off, and it said a text (UTF-8) from start to end (ms of
// the run; an utterance cut short ends where it was cut).
struct GuideSwitched {
  bool on = false;
  bool operator==(const GuideSwitched&) const = default;
};
struct Spoken {
  std::string text;
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  bool operator==(const Spoken&) const = default;
};

using Event =
    std::variant<ModeSet, BiosModeSet, DisplayBlanked, ScreenShown, MenuShown, PictureOpened,
                 PictureFailed, TextLineDrawn, PromptDrawn, KeyWaitBegins, KeyWaitEnds, KeyTaken,
                 ToneOn, ToneOff, FadeOutBegins, FadeOutEnds, NoticeShown, NoticeCleared,
                 NoticeDropped, Beep, Restart, RuntimeError, TextsRead, Exit, PowerOff, KeyTyped,
                 LimitReached, RunStarted, GuideSwitched, Spoken>;

}  // namespace events
