// Running the built kiosk-tour as a person runs it, and reading what it leaves behind: the
// exit status, its output, the event log, the screenshots and the pictures' palettes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/frame.hpp"
#include "support/recorded_events.hpp"

namespace tour_test {

struct TourRun {
  int status = -1;
  std::string out;                             // standard output
  std::string dir;                             // where the run left its shots, log and output
  std::vector<std::string> lines;              // of the event log, as written
  std::vector<kiosk_test::TimedEvent> events;  // each line read back
  std::vector<std::string> unreadable;         // lines that read back as no event
};

// kiosk-tour --dir pictures --shots <dir>/shots --log <dir>/events.jsonl arguments, in a fresh
// folder of the test output named after the run.
TourRun Tour(const std::string& name, const std::string& pictures, const std::string& arguments);
// The same with another kiosk-tour program (an installed one).
TourRun TourWith(const std::string& program, const std::string& name, const std::string& pictures,
                 const std::string& arguments);

// The demo pictures that the build makes; empty when they are not there.
std::string DemoDir();

// A fresh folder of the test output with copies of the demo pictures.
std::string CopyOfDemo(const std::string& name);

// The keys of a visit of every sub-menu item, each page's hold cut short, then Esc.
std::string WholeTreeKeys();

std::optional<hosts::Frame> ReadPng(const std::string& path);

// A 256-colour PCX file's palette as the screen shows it: 256 colours 0x00RRGGBB.
std::vector<std::uint32_t> PictureColours(const std::string& path);

std::vector<std::string> FilesIn(const std::string& dir);

}  // namespace tour_test
