// The command line of kiosk-tour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"

namespace tour {

struct Options {
  hosts::HeadlessOptions host;
  std::string shotsDir;     // a PNG each time the kiosk starts waiting for a key; none when empty
  double everySeconds = 0;  // also a PNG every so many seconds of virtual time; 0: none
  bool check = false;       // run the whole menu tree and report on the pictures and fonts
  std::string guideWavDir;  // each utterance of the guide as a WAV file there; none when empty
  std::optional<std::uint64_t> randomKeysSeed;  // keys as visitors press them, without end
  bool help = false;                            // --help: the usage asked for, nothing run
};

inline constexpr double kDefaultLimitSeconds = 1800;
// The longest --limit, --every and wait=: about three years of virtual time, far inside the
// nanosecond clock's range so that sums of two of them cannot overflow it either.
inline constexpr double kMaxSeconds = 1e8;

// The options, or nothing after printing what is wrong (and the usage) on standard error.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments);

void PrintUsage();

}  // namespace tour
