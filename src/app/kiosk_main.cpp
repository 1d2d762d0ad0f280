// kiosk: the presentation on the real machine. The pictures and the optional font files come
// from --dir DIR, or the current directory.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/booth_texts.hpp"
#include "app/guide_texts.hpp"
#include "app/operator_log.hpp"
#include "app/picture_folder.hpp"
#include "hosts/sdl/display_lost.hpp"
#include "hosts/sdl/sdl_host.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "pc/board.hpp"
#include "pc/dos/dos.hpp"

namespace {

// The status for a command line that cannot be used (EX_USAGE).
constexpr int kUsageStatus = 64;

// Goes to standard output when help was asked for, and to standard error after an unknown argument
// or a missing value.
void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: kiosk [--booth] [--dir DIR] [--log FILE] [--guide] [--guide-key KEY]...\n"
               "Runs the kiosk full screen on the pictures and font files in DIR (default: the\n"
               "current directory). Esc on the main menu ends it. --booth starts it again at once\n"
               "instead, in the same window; SIGTERM or %s ends it. --log adds every event\n"
               "to FILE as JSON Lines with the wall-clock time, each run's start marked.\n"
               "--guide starts with the audio guide on; --guide-key names a key whose two-second\n"
               "press switches it (as kiosk-tour names keys; default KeypadEnter and Enter).\n",
               hosts::kStaffStopChord);
}

// What main does next: Run goes on to open the display, Help prints the usage and ends with 0,
// Wrong ends with kUsageStatus.
enum class Parsed { Run, Help, Wrong };

// Wrong after saying what is wrong on standard error.
Parsed ParseArguments(int argc, char** argv, hosts::SdlHostOptions& options, std::string& logPath) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    // The next word is taken as the value whatever it looks like: "--dir --booth" names a folder
    // called --booth. When --dir is the last word, the bound fails and the argument falls through
    // to the final else, which reports the missing value.
    if (argument == "--dir" && i + 1 < argc) {
      options.directory = argv[++i];
    } else if (argument == "--log" && i + 1 < argc) {
      logPath = argv[++i];
    } else if (argument == "--booth") {
      options.booth = true;
    } else if (argument == "--guide") {
      options.guideOn = true;
    } else if (argument == "--guide-key" && i + 1 < argc) {
      options.guideKeys.emplace_back(argv[++i]);
      // Checked as soon as the name is added, so that a bad one is reported with its own option,
      // before any window opens.
      if (!hosts::GuideKeys(options.guideKeys)) {
        std::fprintf(stderr, "kiosk: --guide-key: no key is named %s\n", argv[i]);
        return Parsed::Wrong;
      }
    } else if (argument == "--help" || argument == "-h") {
      return Parsed::Help;
    } else {
      std::fprintf(stderr, "kiosk: %s %s\n",
                   argument == "--dir" || argument == "--log" || argument == "--guide-key"
                       ? "missing value for"
                       : "unknown argument",
                   argv[i]);
      PrintUsage(stderr);
      return Parsed::Wrong;
    }
  }
  return Parsed::Run;
}

}  // namespace

int main(int argc, char** argv) {
  // The environment comes first, so that the command line has the last word on the folder. --booth
  // and --guide can only switch their settings on.
  hosts::SdlHostOptions options = hosts::SdlHostOptionsFromEnvironment();
  std::string logPath;
  switch (ParseArguments(argc, argv, options, logPath)) {
    case Parsed::Help:
      PrintUsage(stdout);
      return 0;
    case Parsed::Wrong:
      return kUsageStatus;
    case Parsed::Run:
      break;
  }
  // Settled before the log and the window are opened, so that an unreadable folder ends the
  // program with its own status and neither of them is touched.
  if (!app::PictureFolderReadable(options.directory, "kiosk")) return app::kNoFolderStatus;
  options.guideTexts = app::ProgramGuideTexts();
  // The log and the host are static because the lambdas below capture nothing and can still name
  // them. The log is made first and is therefore destroyed after the host that reports to it.
  static kiosk::OperatorLog log(options.directory);
  if (!logPath.empty()) log.Open(logPath);
  static hosts::SdlHost host(options);
  host.onEvent = [](const events::Event& event) { log.OnEvent(event); };
  // Losing the display ends the run without a PowerOff event, so the exit line is written from
  // here. EndRun ignores the call when no run has started or the exit is already logged.
  hosts::sdl::AtDisplayLost([](int status) { log.EndRun(status); });
  if (!host.Open()) return hosts::SdlHost::kNoDisplayStatus;
  std::fprintf(stderr, "kiosk: started, pictures from %s\n", options.directory.c_str());
  // The order counts: StartRun clears the exit mark of an earlier run, and the texts file has to
  // be named before RunKiosk looks for it. RunKiosk's result becomes the exit status passed to
  // Terminate.
  host.Run([] {
    log.StartRun();
    pc::PowerOn(host);
    app::PassBoothFile(pc::dos::CurrentDirectory());
    pc::dos::Terminate(presentation::RunKiosk());
  });
}
