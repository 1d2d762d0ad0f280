// What the kiosk tells the booth's operator: with --log FILE every event as JSON Lines, as
// kiosk-tour --log writes them, with the wall-clock time beside the emulated one, each run
// begun by a start line and ended by its exit line whatever ended it; and on
// standard error (the journal, under systemd) one line for each thing to act on: once the main
// menu first waits, each picture of the presentation that is missing or that the screen cannot
// show; a picture that is missing or cannot be read when its screen opens (its name and why),
// a glyph file that was rejected or that ended the program, and the booth's texts file, used
// or refused with each of its faults.
#pragma once

#include <string>

#include "events/events.hpp"
#include "hosts/common/kept_log.hpp"

namespace kiosk {

class OperatorLog {
 public:
  explicit OperatorLog(std::string pictures) : pictures_(std::move(pictures)) {}

  // Opens the log file to add to it (see KeptLog for its rotation); false after a line on
  // standard error when it cannot be written.
  bool Open(const std::string& path);

  // A run begins: the machine is about to be powered on.
  void StartRun();
  void OnEvent(const events::Event& event);
  // The run ends with status without the machine's own switch-off (the display was lost):
  // its exit line, unless it has one.
  void EndRun(int status);

 private:
  void CheckGlyphFiles();
  void ReportTexts(const events::TextsRead& texts) const;
  // A run-time error at start-up: the glyph file that was too short for its header.
  void NameShortGlyphFile(int code);

  void WriteLine(std::int64_t ms, const events::Event& event);

  std::string pictures_;
  hosts::KeptLog log_;
  bool runStarted_ = false;  // a run has its start line and no exit line is written without one
  bool exitLogged_ = false;
  std::string loading_;  // the picture a screen is opening, until it is drawn or fails
  bool glyphsChecked_ = false;
  bool picturesChecked_ = false;  // once a process
};

}  // namespace kiosk
