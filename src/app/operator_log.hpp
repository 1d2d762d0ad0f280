// What the kiosk tells the booth's operator: with --log FILE every event as JSON Lines, as
// kiosk-tour --log writes them, with the wall-clock time beside the emulated one; and on
// standard error (the journal, under systemd) one line for each thing to act on: a picture
// that is missing or cannot be read (its name and why), a glyph file that was rejected or that
// ended the program.
#pragma once

#include <string>

#include "events/events.hpp"
#include "hosts/common/event_log.hpp"

namespace kiosk {

class OperatorLog {
 public:
  explicit OperatorLog(std::string pictures) : pictures_(std::move(pictures)) {}

  // Starts the log file, the previous run's moved to FILE.previous; false after a line on
  // standard error when it cannot be written.
  bool Open(const std::string& path);

  void OnEvent(const events::Event& event);

 private:
  void CheckGlyphFiles();
  // A run-time error at start-up: the glyph file that was too short for its header.
  void NameShortGlyphFile(int code);

  std::string pictures_;
  hosts::event_log::LogFile log_;
  std::string loading_;  // the picture a screen is opening, until it is drawn or fails
  bool glyphsChecked_ = false;
};

}  // namespace kiosk
