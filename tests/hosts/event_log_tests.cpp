// The event log's lines: each kind of event spelled as the log has always spelled it, read
// back into the same event, and lines that are not the log's refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events/events.hpp"
#include "hosts/common/event_log.hpp"
#include "support/event_log_reader.hpp"

namespace {

namespace events = events;
using hosts::event_log::FormatLine;
using kiosk_test::ParseLogLine;

// With a constructor: an aggregate holding the variant, braced in a long list, takes g++
// minutes to resolve.
struct LineCase {
  LineCase(events::Event e, std::string l) : event(std::move(e)), line(std::move(l)) {}
  events::Event event;
  std::string line;  // at t = 1234
};

// Every kind that the log writes, and each spelling a kind has.
const std::vector<LineCase>& LineCases() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. Some values change form on the way to the line: mode 0x101 is written in decimal as
  // 257, DisplayBlanked{true} becomes "shown":0, and a tone's 100'000'000 becomes 100 ms, a
  // division by 1,000,000. For a menu wait "key" is the key's code, but for a ticks wait it is
  // only 1 or 0. Events must hold nothing that their line omits, hence Unrecorded and the empty
  // last two fields of TextLineDrawn, because they are compared whole after reading.
  static const std::vector<LineCase> cases = {
      {events::ModeSet{4}, R"({"t":1234,"event":"mode","index":4})"},
      {events::BiosModeSet{0x101}, R"({"t":1234,"event":"bios-mode","mode":257})"},
      {events::DisplayBlanked{true}, R"({"t":1234,"event":"display","shown":0})"},
      {events::DisplayBlanked{false}, R"({"t":1234,"event":"display","shown":1})"},
      {events::ScreenShown{"GroupPage1", "S0000002.PCX"},
       R"({"t":1234,"event":"screen","name":"GroupPage1","picture":"S0000002.PCX"})"},
      {events::PictureOpened{"SEA.PCX"},
       R"({"t":1234,"event":"picture","name":"SEA.PCX","opened":1})"},
      {events::PictureFailed{"Logo.PCX", events::PictureFailure::Unrecorded},
       R"({"t":1234,"event":"picture","name":"Logo.PCX","opened":0})"},
      {events::TextLineDrawn{25, 15, 14, 160, 114, 38, 1, {}, {}},
       R"({"t":1234,"event":"line","record":25,"fg":15,"bg":14,"x":160,"y":114,"bytes":38,"blink":1})"},
      {events::TextLineDrawn{-1, 15, 8, 224, 304, 23, 0, {}, {}},
       R"({"t":1234,"event":"line","record":-1,"fg":15,"bg":8,"x":224,"y":304,"bytes":23,"blink":0})"},
      {events::PromptDrawn{0, 100, {}}, R"({"t":1234,"event":"prompt","fg":0,"bg":100})"},
      {events::KeyWaitBegins{events::Wait::MenuKey, 0},
       R"({"t":1234,"event":"key-wait-begin","wait":"menu"})"},
      {events::KeyWaitBegins{events::Wait::TicksOrKey, 20},
       R"({"t":1234,"event":"key-wait-begin","wait":"ticks","units":20})"},
      {events::KeyWaitEnds{events::Wait::MenuKey, true, 49},
       R"({"t":1234,"event":"key-wait-end","wait":"menu","key":49})"},
      {events::KeyWaitEnds{events::Wait::MenuKey, false, 0},
       R"({"t":1234,"event":"key-wait-end","wait":"menu","key":0})"},
      {events::KeyWaitEnds{events::Wait::TicksOrKey, true, 0},
       R"({"t":1234,"event":"key-wait-end","wait":"ticks","key":1})"},
      {events::KeyWaitEnds{events::Wait::TicksOrKey, false, 0},
       R"({"t":1234,"event":"key-wait-end","wait":"ticks","key":0})"},
      {events::KeyTaken{27}, R"({"t":1234,"event":"key-read","code":27})"},
      {events::ToneOff{3000, 100'000'000}, R"({"t":1234,"event":"tone","hz":3000,"ms":100})"},
      {events::FadeOutBegins{64}, R"({"t":1234,"event":"fade-out","phase":"begin","steps":64})"},
      {events::FadeOutEnds{}, R"({"t":1234,"event":"fade-out","phase":"end"})"},
      {events::NoticeShown{}, R"({"t":1234,"event":"notice","phase":"shown"})"},
      {events::NoticeCleared{}, R"({"t":1234,"event":"notice","phase":"cleared"})"},
      {events::NoticeDropped{}, R"({"t":1234,"event":"notice","phase":"dropped"})"},
      {events::Beep{5000, 100}, R"({"t":1234,"event":"beep","hz":5000,"ms":100})"},
      {events::Restart{}, R"({"t":1234,"event":"restart"})"},
      {events::RuntimeError{100}, R"({"t":1234,"event":"runtime-error","code":100})"},
      {events::Exit{0}, R"({"t":1234,"event":"exit","status":0})"},
      {events::KeyTyped{"Ctrl+Alt+Del"}, R"({"t":1234,"event":"key-typed","key":"Ctrl+Alt+Del"})"},
      {events::LimitReached{1800}, R"({"t":1234,"event":"limit","seconds":1800})"},
      {events::RunStarted{"/srv/booth"}, R"({"t":1234,"event":"start","pictures":"/srv/booth"})"},
      {events::GuideSwitched{true}, R"({"t":1234,"event":"guide","on":1})"},
      {events::Spoken{"누리샘 \"1\"", 1000, 1234},
       R"({"t":1234,"event":"spoken","text":"누리샘 \"1\"","start":1000,"end":1234})"},
  };
  return cases;
}

// Writing and reading are each checked against the literal line in the table, so a mistake shared
// by FormatLine and ParseLogLine cannot cancel itself out.
TEST(EventLogTest, EachEventIsWrittenAsItsLineAndReadsBackAsItself) {
  for (const LineCase& c : LineCases()) {
    const std::optional<std::string> line = FormatLine(1234, c.event);
    // FormatLine returns an empty optional for events the log leaves out, so this must hold before
    // the line is dereferenced.
    ASSERT_TRUE(line.has_value()) << c.line;
    EXPECT_EQ(*line, c.line);
    // KindName must agree with the kind in the line, and several events may share one: the three
    // notice events all need "notice". The closing quote in the search keeps a shorter name, such
    // as "key-wait", from matching "key-wait-begin".
    EXPECT_NE(c.line.find("\"event\":\"" + std::string(hosts::event_log::KindName(c.event)) + "\""),
              std::string::npos);
    const auto read = ParseLogLine(c.line);
    ASSERT_TRUE(read.has_value()) << c.line;
    EXPECT_EQ(read->ms, 1234) << c.line;
    EXPECT_EQ(read->event, c.event) << c.line;
  }
}

// Covers two sorts of loss: events that give no line at all, and events whose line drops some
// fields, which then read back as defaults.
TEST(EventLogTest, WhatTheLogLeavesOutIsNotWrittenOrComesBackAsItsDefault) {
  EXPECT_FALSE(FormatLine(0, events::MenuShown{"MainMenu", {{'1', {160, 114, 472, 152}}}}));
  // A tone gets its line from ToneOff, which carries both the pitch and the length, so its start
  // is not written.
  EXPECT_FALSE(FormatLine(0, events::ToneOn{3000}));
  EXPECT_FALSE(FormatLine(0, events::PowerOff{0}));
  // Why a picture failed, and where a line stands, are not in its line.
  const auto failed =
      FormatLine(0, events::PictureFailed{"SEA.PCX", events::PictureFailure::Missing});
  ASSERT_TRUE(failed);
  // The line says only "opened":0, so Missing cannot be recovered and reads back as Unrecorded.
  EXPECT_EQ(ParseLogLine(*failed)->event,
            events::Event(events::PictureFailed{"SEA.PCX", events::PictureFailure::Unrecorded}));
  const auto line =
      FormatLine(0, events::TextLineDrawn{1, 15, 1, 160, 114, 38, 0, {160, 114, 472, 152}, "(1)"});
  ASSERT_TRUE(line);
  // The rectangle and the text "(1)" given above come back empty, while the seven numbers before
  // them survive.
  EXPECT_EQ(ParseLogLine(*line)->event,
            events::Event(events::TextLineDrawn{1, 15, 1, 160, 114, 38, 0, {}, {}}));
}

TEST(EventLogTest, TextIsEscapedAndUnescaped) {
  // A hex escape takes in every hex digit that follows it, so \x1f relies on the space after it to
  // end; a letter from a to f there would change the byte.
  const std::string name = "a \"quoted\" back\\slash\x01\x1f and tab\t";
  const auto line = FormatLine(7, events::KeyTyped{name});
  ASSERT_TRUE(line);
  EXPECT_EQ(
      *line,
      R"({"t":7,"event":"key-typed","key":"a \"quoted\" back\\slash\u0001\u001f and tab\u0009"})");
  const auto read = ParseLogLine(*line);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->event, events::Event(events::KeyTyped{name}));
}

TEST(EventLogTest, AWallClockFieldFollowsTheTime) {
  // The optional third argument is written between "t" and "event"; without it the line has no
  // "clock" field.
  const auto line = FormatLine(5, events::Exit{0}, "2026-12-21T10:00:00Z");
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, R"({"t":5,"clock":"2026-12-21T10:00:00Z","event":"exit","status":0})");
  const auto read = ParseLogLine(*line);
  ASSERT_TRUE(read);
  // The clock is no part of the event, so the line reads back as the same Exit that a line without
  // a clock would give.
  EXPECT_EQ(read->event, events::Event(events::Exit{0}));
}

// Most lines differ from a good one in a single respect, so an accepted line points to the check
// that let it through. In the raw strings only a parenthesis followed by a quote ends the text, so
// the "trailing" line really holds a closing brace, a parenthesis and that word. Among the ranges,
// index 300 and key 256 pass 255, a ticks wait's key may only be 0 or 1, and the huge "ms" would
// overflow 64 bits when multiplied by 1,000,000 to give the event's duration.
TEST(EventLogTest, LinesThatAreNotTheLogsAreRefused) {
  const std::vector<std::string> bad = {
      "",
      "{}",
      "not json",
      R"({"t":1,"event":"mode"})",                          // a field missing
      R"({"t":1,"event":"mode","index":"4"})",              // a number as text
      R"({"t":1,"event":"mode","index":4,"extra":1})",      // a field too many
      R"({"t":1,"event":"warp","index":4})",                // no such kind
      R"({"t":1,"event":"notice","phase":"sideways"})",     // no such phase
      R"({"t":1,"event":"key-wait-begin","wait":"ever"})",  // no such wait
      R"({"t":1,"event":"exit","status":0})trailing)",
      R"({"t":1,"event":"exit","status":0)",
      R"({"t":1,"event":"key-typed","key":"a\q"})",  // no such escape
      // Numbers past their field's range, which could not be written back as the same line.
      R"({"t":1,"event":"mode","index":300})",
      R"({"t":1,"event":"key-wait-end","wait":"menu","key":256})",
      R"({"t":1,"event":"key-wait-end","wait":"ticks","key":2})",
      R"({"t":1,"event":"tone","hz":440,"ms":9223372036854775807})",
      R"({"t":1,"event":"line","record":1,"fg":1,"bg":2,"x":40000,"y":0,"bytes":3,"blink":0})",
  };
  // EXPECT lets the loop go on after a failure, so one run names every line wrongly accepted.
  for (const std::string& line : bad) EXPECT_FALSE(ParseLogLine(line).has_value()) << line;
}

}  // namespace
