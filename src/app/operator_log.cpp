#include "app/operator_log.hpp"

#include <strings.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <variant>

#include "app/picture_folder.hpp"
#include "app/tour_check.hpp"
#include "hosts/common/event_log.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "pc/clock.hpp"

namespace kiosk {

namespace {

namespace events = events;

// UTC, to the millisecond: 2026-12-21T17:10:00.123Z.
std::string WallClock() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const long ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03ldZ", ms);
  return text;
}

// What a run-time error of the picture loader means for the file it was reading.
std::string_view ReadingError(int code) {
  switch (code) {
    case 100:
      return "it ends before its picture does (cut short or damaged)";
    case 101:
    case 103:
    case 104:
      return "it could not be read";
    default:
      return "it could not be shown";
  }
}

struct GlyphFile {
  const char* name;
  std::uint8_t hangul::GlyphStoreRecord::*ready;
};
// In the order the program opens them at start-up.
constexpr std::array<GlyphFile, 3> kGlyphFiles = {{
    {"HanJa.Fnt", &hangul::GlyphStoreRecord::hanjaReady},
    {"HSpe.Fnt", &hangul::GlyphStoreRecord::symbolsReady},
    {"Special.Fnt", &hangul::GlyphStoreRecord::specialsReady},
}};

}  // namespace

bool OperatorLog::Open(const std::string& path) {
  return log_.Open(path);
}

void OperatorLog::WriteLine(std::int64_t ms, const events::Event& event) {
  if (!log_.IsOpen()) return;
  // Each line is written at once: the process may end at any moment.
  if (const auto line = hosts::event_log::FormatLine(ms, event, WallClock())) log_.Write(*line);
}

void OperatorLog::StartRun() {
  // The glyph files are named once a process: a booth-mode restart finds them as they were.
  runStarted_ = true;
  exitLogged_ = false;
  loading_.clear();
  WriteLine(0, events::RunStarted{pictures_});
}

void OperatorLog::EndRun(int status) {
  if (!runStarted_ || exitLogged_) return;
  exitLogged_ = true;
  WriteLine(pc::Now() / 1'000'000, events::Exit{status});
}

void OperatorLog::OnEvent(const events::Event& event) {
  if (const auto* off = std::get_if<events::PowerOff>(&event)) {
    // Switched off without the program's end (SIGTERM, a closed window, the staff's keys).
    EndRun(off->status);
    if (!picturesChecked_) {
      picturesChecked_ = true;
      app::ReportPictureProblems(pictures_);
    }
    return;
  }
  WriteLine(pc::Now() / 1'000'000, event);
  if (std::holds_alternative<events::Exit>(event)) exitLogged_ = true;
  // Every picture is looked at once the main menu waits for its first visitor (not before
  // its first frame, which it would hold back), or before the first run's end is told.
  if (!picturesChecked_ && (std::holds_alternative<events::KeyWaitBegins>(event) ||
                            std::holds_alternative<events::RuntimeError>(event) ||
                            std::holds_alternative<events::Exit>(event))) {
    picturesChecked_ = true;
    app::ReportPictureProblems(pictures_);
  }
  if (const auto* shown = std::get_if<events::ScreenShown>(&event)) {
    if (!glyphsChecked_) CheckGlyphFiles();  // the program has looked at them by now
    loading_ = shown->picture;
  } else if (std::holds_alternative<events::PictureOpened>(event)) {
    loading_.clear();
  } else if (const auto* failed = std::get_if<events::PictureFailed>(&event)) {
    if (failed->reason == events::PictureFailure::Missing) {
      std::fprintf(stderr, "kiosk: picture %s is missing from %s; the screen shows without it\n",
                   failed->name.c_str(), pictures_.c_str());
    }
    loading_.clear();
  } else if (const auto* texts = std::get_if<events::TextsRead>(&event)) {
    ReportTexts(*texts);
  } else if (const auto* error = std::get_if<events::RuntimeError>(&event)) {
    if (!loading_.empty()) {
      // A file that is no picture the screen can show says so rather than "cut short".
      const auto bytes = app::ReadPictureFile(pictures_, loading_, app::kLargestPicture);
      const tour::PictureJudgement judged =
          bytes ? tour::JudgePictureFile(*bytes) : tour::PictureJudgement{};
      const std::string why =
          judged.remedy ? "it " + judged.error : std::string(ReadingError(error->code));
      std::fprintf(stderr, "kiosk: Runtime error %d while loading the picture %s: %s\n",
                   error->code, loading_.c_str(), why.c_str());
    } else if (!glyphsChecked_) {
      // Before the first screen the program reads only the glyph files.
      NameShortGlyphFile(error->code);
    }
  }
}

void OperatorLog::ReportTexts(const events::TextsRead& texts) const {
  if (texts.faults.empty()) {
    std::fprintf(stderr, "kiosk: texts and menus from %s in %s (%d screens, %d lines)\n",
                 texts.file.c_str(), pictures_.c_str(), texts.screens, texts.lines);
    return;
  }
  for (const std::string& fault : texts.faults) std::fprintf(stderr, "kiosk: %s\n", fault.c_str());
  std::fprintf(stderr, "kiosk: %s in %s has %zu fault%s; showing the built-in texts instead\n",
               texts.file.c_str(), pictures_.c_str(), texts.faults.size(),
               texts.faults.size() == 1 ? "" : "s");
}

void OperatorLog::NameShortGlyphFile(int code) {
  glyphsChecked_ = true;
  // Each file is read from its header on; the first one too short for it ends the program.
  for (const GlyphFile& file : kGlyphFiles) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(pictures_, error)) {
      const std::string name = entry.path().filename().string();
      if (::strcasecmp(name.c_str(), file.name) != 0 || !entry.is_regular_file(error)) continue;
      const std::uintmax_t size = entry.file_size(error);
      if (error || size >= hangul::FontHeaderSize) continue;
      std::fprintf(stderr,
                   "kiosk: Runtime error %d while reading the glyph file %s: it is %ju bytes, "
                   "shorter than its %u-byte header (cut short or damaged)\n",
                   code, name.c_str(), size, static_cast<unsigned>(hangul::FontHeaderSize));
      return;
    }
  }
}

void OperatorLog::CheckGlyphFiles() {
  glyphsChecked_ = true;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(pictures_, error)) {
    const std::string name = entry.path().filename().string();
    for (const GlyphFile& file : kGlyphFiles) {
      if (::strcasecmp(name.c_str(), file.name) != 0) continue;
      if (hangul::GlyphStore.*file.ready == 0) {
        std::fprintf(stderr,
                     "kiosk: glyph file %s rejected (its size or header does not fit); the "
                     "built-in glyphs are used\n",
                     name.c_str());
      }
    }
  }
}

}  // namespace kiosk
