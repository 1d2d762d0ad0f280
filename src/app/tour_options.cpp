/*
 * Turns the command line of kiosk-tour into an Options value. ParseOptions walks the arguments
 * once from left to right: options set fields, some taking the next argument as their value, and
 * keys, waits and taps are appended as text to host.script in the order given. Values are checked
 * as they are read, and combinations of options once the whole line is known. The first mistake
 * found is printed on standard error and ends the parse with no options, which main turns into
 * exit status 2 before it builds the host.
 */
#include "app/tour_options.hpp"

#include <cstdio>
#include <cstdlib>

#include "hosts/common/pc_keys.hpp"
#include "hosts/headless/headless_host.hpp"

namespace tour {

namespace {

// Leaves time untouched unless three numbers are found and in range, so a refused text cannot
// half-change the start time.
bool ParseTime(const std::string& text, pc::TimeOfDay& time) {
  int hour = 0, minute = 0, second = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%d", &hour, &minute, &second) != 3) return false;
  // The range check has to come before the casts to 8 bits: an hour of 256 would otherwise wrap to
  // 0 and pass for midnight.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return false;
  }
  time = pc::TimeOfDay{static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute),
                       static_cast<std::uint8_t>(second), 0};
  return true;
}

// Seconds from 0 to kMaxSeconds: past it a count of nanoseconds no longer fits the clock's
// integer (NaN and infinities are refused as well).
bool ParseSeconds(const std::string& text, double& seconds) {
  char* end = nullptr;
  seconds = std::strtod(text.c_str(), &end);
  // An end still at the start means no number was read, as with an empty text; a character left
  // over refuses "5s". NaN fails both comparisons. seconds is written even when the result is
  // false, so callers must drop it then.
  return end != text.c_str() && *end == '\0' && seconds >= 0 && seconds <= kMaxSeconds;
}

}  // namespace

void PrintUsage() {
  std::fputs(
      "usage: kiosk-tour [--dir DIR] [--shots DIR] [--every SECONDS] [--log FILE]\n"
      "                  [--time HH:MM:SS] [--no-vesa] [--limit SECONDS] [--guide]\n"
      "                  [--guide-wav DIR] [KEY...]\n"
      "       kiosk-tour --check [--dir DIR] [--shots DIR] [--log FILE]\n"
      "       kiosk-tour --random-keys SEED [--limit SECONDS] [--dir DIR] [--log FILE] ...\n"
      "Runs the kiosk on a virtual clock. Each KEY is typed as soon as the kiosk waits for a\n"
      "key; wait=SECONDS types the next KEY that long after the previous one instead;\n"
      "tap=X,Y taps screen pixel (X, Y) as a touch screen would, under the same rules.\n"
      "--shots writes a PNG each time the kiosk waits for a key, named after the screen, and\n"
      "contact.png with all of them; --every also writes one every SECONDS of virtual time.\n"
      "--check visits every menu and page, the warm-boot notice and Esc by itself, and reports\n"
      "missing or unreadable pictures, text that cannot be read against its background in a\n"
      "picture's colours, and absent or rejected font files; it exits 1 on any error.\n"
      "--random-keys types keys as visitors do (all but Esc) at random virtual times until\n"
      "--limit, then prints how many of each event there were.\n"
      "--guide runs with the audio guide on: each utterance is logged as a spoken event\n"
      "(its text, start and end in virtual ms), and the waits stand still while it reads;\n"
      "--guide-wav also writes each utterance, spoken by libespeak-ng, to DIR/NNN.wav.\n"
      "Keys: 0-9 a-z Esc Enter Space F1-F12 Up Down Left Right Pause Alt+<key> Ctrl+<key>\n"
      "      Ctrl+Alt+Del\n",
      stderr);
}

// An option given twice keeps its last value, while script entries add up.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  options.host.limitSeconds = kDefaultLimitSeconds;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Moves i on to the value, so the loop does not read it again as an argument of its own. The
    // next argument is taken whatever it looks like: "--dir --check" names a folder "--check".
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        std::fprintf(stderr, "kiosk-tour: %s needs a value\n", argument.c_str());
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (argument == "--dir") {
      if (!value(options.host.directory)) return std::nullopt;
    } else if (argument == "--shots") {
      if (!value(options.shotsDir)) return std::nullopt;
    } else if (argument == "--log") {
      if (!value(options.host.logPath)) return std::nullopt;
    } else if (argument == "--time") {
      if (!value(text)) return std::nullopt;
      if (!ParseTime(text, options.host.startTime)) {
        std::fprintf(stderr, "kiosk-tour: --time wants HH:MM:SS, not '%s'\n", text.c_str());
        return std::nullopt;
      }
    } else if (argument == "--every") {
      if (!value(text)) return std::nullopt;
      // ParseSeconds lets 0 through, but in Options 0 stands for no periodic screenshots, so it is
      // refused here.
      if (!ParseSeconds(text, options.everySeconds) || options.everySeconds <= 0) {
        std::fprintf(stderr, "kiosk-tour: --every wants seconds above 0, at most %.0f, not '%s'\n",
                     kMaxSeconds, text.c_str());
        return std::nullopt;
      }
    } else if (argument == "--random-keys") {
      if (!value(text)) return std::nullopt;
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
      // strtoull reads nothing from an empty text and leaves end on its terminator, so *end alone
      // would accept it as seed 0. It also accepts a minus sign and wraps: "-1" would become
      // 18446744073709551615.
      if (text.empty() || *end != '\0' || text[0] == '-') {
        std::fprintf(stderr, "kiosk-tour: --random-keys wants a number, not '%s'\n", text.c_str());
        return std::nullopt;
      }
      // The field is optional, so seed 0 still counts as given.
      options.randomKeysSeed = seed;
    } else if (argument == "--check") {
      options.check = true;
    } else if (argument == "--guide") {
      options.host.guide = true;
    } else if (argument == "--guide-wav") {
      if (!value(options.guideWavDir)) return std::nullopt;
      // The WAV files are written from the guide's spoken events, so asking for them turns the
      // guide on as well.
      options.host.guide = true;
    } else if (argument == "--no-vesa") {
      options.host.vesa = false;
    } else if (argument == "--limit") {
      if (!value(text)) return std::nullopt;
      if (!ParseSeconds(text, options.host.limitSeconds)) {
        std::fprintf(stderr, "kiosk-tour: --limit wants seconds from 0 to %.0f, not '%s'\n",
                     kMaxSeconds, text.c_str());
        return std::nullopt;
      }
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;  // asked for: no mistake, whatever else the line holds
      // Later arguments are not read and the combination checks below are skipped; a mistake
      // before this point has already ended the parse.
      return options;
    } else if (argument.starts_with("wait=")) {
      double seconds = 0;
      // The number is parsed only to refuse a bad one early; the script keeps the whole "wait=2.5"
      // text, not the value.
      if (!ParseSeconds(argument.substr(5), seconds)) {
        std::fprintf(stderr, "kiosk-tour: '%s' wants seconds from 0 to %.0f\n", argument.c_str(),
                     kMaxSeconds);
        return std::nullopt;
      }
      options.host.script.push_back(argument);
    } else if (argument.starts_with("tap=")) {
      int x = 0, y = 0;
      if (!hosts::ParseTapEntry(argument, x, y)) {
        std::fprintf(stderr, "kiosk-tour: '%s' wants tap=X,Y in screen pixels\n", argument.c_str());
        return std::nullopt;
      }
      options.host.script.push_back(argument);
    } else if (argument.starts_with("--")) {
      // This branch must stay below the known options, as it catches whatever else starts with two
      // dashes. A single dash, as in "-x", goes on to the key test.
      std::fprintf(stderr, "kiosk-tour: unknown option %s\n", argument.c_str());
      PrintUsage();
      return std::nullopt;
    } else {
      // Tested here so that a mistyped key stops the program before the run starts; the entry is
      // stored as text.
      if (!hosts::ScanBytesForKey(argument)) {
        std::fprintf(stderr, "kiosk-tour: unknown key '%s'\n", argument.c_str());
        PrintUsage();
        return std::nullopt;
      }
      options.host.script.push_back(argument);
    }
  }
  // Checked after the loop so that --shots may come before or after --every.
  if (options.everySeconds > 0 && options.shotsDir.empty()) {
    std::fprintf(stderr, "kiosk-tour: --every needs --shots DIR to write into\n");
    return std::nullopt;
  }
  // Waits and taps sit in the same script as keys, so "wait=5" beside --random-keys is refused
  // too.
  if (options.randomKeysSeed && (options.check || !options.host.script.empty())) {
    std::fprintf(stderr,
                 "kiosk-tour: --random-keys types its own keys; leave --check and the KEYs out\n");
    return std::nullopt;
  }
  // main replaces the script with the check's own, so entries given here would be lost without a
  // word.
  if (options.check && !options.host.script.empty()) {
    std::fprintf(stderr, "kiosk-tour: --check types its own keys; leave the KEYs out\n");
    return std::nullopt;
  }
  return options;
}

}  // namespace tour
