// kiosk-tour: the kiosk on the headless host, driven by a key script, leaving screenshots
// named after the screens, a contact sheet and an event log behind; with --check, a run
// through the whole menu tree that reports what would spoil the presentation.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/booth_texts.hpp"
#include "app/guide_texts.hpp"
#include "app/picture_folder.hpp"
#include "app/tour_check.hpp"
#include "app/tour_options.hpp"
#include "app/tour_random_keys.hpp"
#include "app/tour_shots.hpp"
#include "app/tour_speech_wav.hpp"
#include "events/events.hpp"
#include "hosts/common/event_log.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "pc/board.hpp"
#include "pc/clock.hpp"
#include "pc/dos/dos.hpp"

namespace {

constexpr std::string_view kNoticeScreen = "WarmBootNotice";

// What the visitor is looking at, for the screenshots' names.
struct View {
  std::string screen = "Start";
  std::string beforeNotice;
};

void Follow(View& view, const events::Event& event) {
  namespace events = events;
  if (const auto* shown = std::get_if<events::ScreenShown>(&event)) view.screen = shown->name;
  if (std::holds_alternative<events::NoticeShown>(event)) {
    view.beforeNotice = view.screen;
    view.screen = std::string(kNoticeScreen);
  }
  if (std::holds_alternative<events::NoticeCleared>(event)) view.screen = view.beforeNotice;
}

std::string AtSeconds(pc::Nanoseconds now) {
  char text[32];
  std::snprintf(text, sizeof text, "-at-%.2fs", static_cast<double>(now) / 1e9);
  return text;
}

// A copy of dir without the files the check found the kiosk cannot show, so that the run
// still covers the whole tree: the kiosk treats them as absent instead of stopping.
// Empty when the copy cannot be made; the run then takes the folder as it is.
std::string CopyWithout(const std::string& dir, const std::vector<std::string>& leaveOut) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) return "";
  const fs::path copy = base / ("kiosk-check-" + std::to_string(static_cast<long>(::getpid())));
  if (!fs::create_directory(copy, error) || error) return "";
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    bool skip = false;
    for (const std::string& out : leaveOut) skip = skip || tour::SameFileName(name, out);
    if (!skip) fs::copy_file(entry.path(), copy / name, error);
  }
  return copy.string();
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<tour::Options> options =
      tour::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) return 2;
  if (options->help) {
    tour::PrintUsage();
    return 0;
  }
  if (!app::PictureFolderReadable(options->host.directory, "kiosk-tour")) {
    return app::kNoFolderStatus;
  }
  if (!options->shotsDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options->shotsDir, error);
    if (error) {
      std::fprintf(stderr, "kiosk-tour: cannot make %s: %s\n", options->shotsDir.c_str(),
                   error.message().c_str());
      return 2;
    }
  }
  if (options->check) {
    // The tree to visit is the booth's own when its file reads without a fault; the kiosk
    // reports the faults of one that does not, and the check counts them as errors.
    const auto reading = app::ReadBoothFileIn(options->host.directory);
    if (reading && reading->faults.empty()) presentation::UseBooth(reading->booth);
    options->host.script = tour::CheckScript();
  }
  // The tour reads what happened from the events as they come; a long run keeps none of them.
  options->host.keepRecords = false;
  if (options->host.guide) options->host.guideTexts = app::ProgramGuideTexts();
  std::unique_ptr<tour::SpeechWav> speechWav;
  if (!options->guideWavDir.empty()) {
    std::string error;
    speechWav = tour::SpeechWav::Open(options->guideWavDir, error);
    if (!speechWav) {
      std::fprintf(stderr, "kiosk-tour: --guide-wav: %s\n", error.c_str());
      return 2;
    }
  }

  hosts::HeadlessHost host(options->host);
  tour::Shots shots(options->shotsDir);
  tour::Check check;
  View view;
  std::string checkCopy;
  const bool checking = options->check;

  // With --random-keys: the keys without end, and how often each kind of event came.
  std::optional<tour::RandomKeys> randomKeys;
  std::map<std::string, long, std::less<>> eventCounts;
  std::map<std::string, long, std::less<>> screenCounts;
  if (options->randomKeysSeed) {
    randomKeys.emplace(*options->randomKeysSeed);
    host.moreScript = [&] { return randomKeys->Next(); };
  }
  auto count = [](std::map<std::string, long, std::less<>>& counts, std::string_view name) {
    auto counted = counts.find(name);
    if (counted == counts.end()) counted = counts.emplace(std::string(name), 0).first;
    ++counted->second;
  };

  host.onEvent = [&](const events::Event& event) {
    if (const auto* spoken = std::get_if<events::Spoken>(&event); spoken && speechWav) {
      if (!speechWav->Write(*spoken)) {
        std::fprintf(stderr, "kiosk-tour: cannot write the guide's speech to %s\n",
                     options->guideWavDir.c_str());
      }
    }
    if (randomKeys) {
      const std::string_view kind = hosts::event_log::KindName(event);
      if (!kind.empty()) count(eventCounts, kind);
      if (const auto* shown = std::get_if<events::ScreenShown>(&event)) {
        count(screenCounts, shown->name);
      }
    }
    Follow(view, event);
    if (checking) check.OnEvent(event);
    if (const auto* texts = std::get_if<events::TextsRead>(&event); texts && !checking) {
      for (const std::string& fault : texts->faults) {
        std::fprintf(stderr, "kiosk-tour: %s\n", fault.c_str());
      }
      if (!texts->faults.empty()) {
        std::fprintf(stderr, "kiosk-tour: %s is refused; the built-in texts are shown\n",
                     texts->file.c_str());
      }
    }
    if (std::holds_alternative<events::KeyWaitBegins>(event) && shots.Enabled()) {
      if (!shots.Take(host.Capture(), view.screen)) {
        std::fprintf(stderr, "kiosk-tour: cannot write a screenshot into %s\n",
                     options->shotsDir.c_str());
      }
    }
  };

  // The periodic screenshots of --every.
  const pc::Nanoseconds every = static_cast<pc::Nanoseconds>(options->everySeconds * 1e9);
  if (every > 0) {
    host.periodNs = every;
    host.onPeriod = [&](pc::Nanoseconds now) {
      shots.Take(host.Capture(), view.screen, AtSeconds(now));
    };
  }

  host.onPowerOff = [&](int status) {
    if (randomKeys) {
      std::printf("virtual time: %.0f s\n", static_cast<double>(pc::Now()) / 1e9);
      for (const auto& [name, count] : eventCounts)
        std::printf("event %s: %ld\n", name.c_str(), count);
      for (const auto& [name, count] : screenCounts)
        std::printf("screen %s: %ld\n", name.c_str(), count);
      std::fflush(stdout);
    }
    if (shots.Enabled() && !shots.WriteContactSheet()) {
      std::fprintf(stderr, "kiosk-tour: cannot write every screenshot or contact.png into %s\n",
                   options->shotsDir.c_str());
    }
    if (!checkCopy.empty()) {
      std::error_code error;
      std::filesystem::remove_all(checkCopy, error);
    }
    if (checking) {
      const int verdict = check.Report(status);
      // The machine's status is the kiosk's; the check's verdict is what the person asked for.
      if (verdict != status) std::exit(verdict);
    }
  };

  pc::PowerOn(host);
  if (checking) {
    const std::vector<std::string> leaveOut = check.CheckPictureFiles();
    if (!leaveOut.empty()) {
      checkCopy = CopyWithout(pc::dos::CurrentDirectory(), leaveOut);
      if (!checkCopy.empty()) pc::dos::SetCurrentDirectory(checkCopy);
    }
  }
  app::PassBoothFile(pc::dos::CurrentDirectory());
  pc::dos::Terminate(presentation::RunKiosk());
}
