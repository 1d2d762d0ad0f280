// The event log: every guest and host event as one JSON object a line (JSON Lines), the only
// place where events become text. "t" is the run's time in milliseconds, "event" the kind,
// then the event's own fields in a fixed order:
//
//   mode            index                      (ModeSet)
//   bios-mode       mode                       (BiosModeSet)
//   display         shown: 0 blanked, 1 shown  (DisplayBlanked)
//   screen          name, picture              (ScreenShown)
//   picture         name, opened: 1 or 0       (PictureOpened, PictureFailed)
//   line            record, fg, bg, x, y, bytes, blink   (TextLineDrawn)
//   prompt          fg, bg                     (PromptDrawn)
//   key-wait-begin  wait: "menu", or "ticks" and units   (KeyWaitBegins)
//   key-wait-end    wait, key: a menu's key (0 when it timed out), or for a hold 1 when a
//                   key ended it and 0 when it ran out   (KeyWaitEnds)
//   key-read        code                       (KeyTaken)
//   tone            hz, ms: how long it sounded, written when it ends (ToneOff)
//   fade-out        phase: "begin" and steps, or "end"   (FadeOutBegins, FadeOutEnds)
//   notice          phase: "shown", "cleared" or "dropped"   (NoticeShown, ...)
//   beep            hz, ms                     (Beep)
//   restart                                    (Restart)
//   runtime-error   code                       (RuntimeError)
//   texts           file, used: 1 and screens, lines; or 0 and faults, first (TextsRead)
//   exit            status                     (Exit)
//   key-typed       key                        (KeyTyped)
//   limit           seconds                    (LimitReached)
//   start           pictures: the folder       (RunStarted)
//   guide           on: 1 or 0                 (GuideSwitched)
//   spoken          text, start, end           (Spoken)
//
// Left out: MenuShown (its items are already there as line events), ToneOn (the tone line
// says it all when the tone ends) and PowerOff (its cause is logged: exit, restart, limit);
// and the fields a line does not carry: a text line's area, the words of lines and prompts,
// every fault of a texts file but the first, why a picture failed. A line read back (by the
// tests' reader) gives those their defaults (PictureFailure::Unrecorded).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "events/events.hpp"

namespace hosts::event_log {

struct TimedEvent {
  std::int64_t ms = 0;
  events::Event event;
};

// The kind as the log's "event" field names it; empty for an event the log leaves out.
std::string_view KindName(const events::Event& event);

// The line of event at ms (without its newline), or nothing for an event the log leaves out.
// wallClock, when not empty, is written as a text field "clock" right after "t".
std::optional<std::string> FormatLine(std::int64_t ms, const events::Event& event,
                                      std::string_view wallClock = {});

// A log file being written, line by line.
class LogFile {
 public:
  LogFile() = default;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  // Creates (or empties) the file; false when it cannot be written.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  void Write(std::string_view line);
  void Flush();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace hosts::event_log
