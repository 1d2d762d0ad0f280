// kiosk-tour's command line and key script: any list of arguments is parsed or refused, and
// the script of one that is taken is read by the headless host, which turns its waits into
// the clock's nanoseconds and its keys into scan codes.
//
// Input: the arguments, apart by zero bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tour_options.hpp"
#include "hosts/headless/headless_host.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  const auto options = tour::ParseOptions(arguments);
  if (!options || options->help) return 0;
  if (options->everySeconds < 0 || options->everySeconds > tour::kMaxSeconds ||
      options->host.limitSeconds < 0 || options->host.limitSeconds > tour::kMaxSeconds) {
    std::abort();
  }
  hosts::HeadlessOptions host = options->host;
  host.logPath.clear();  // no files
  host.directory = ".";
  hosts::HeadlessHost parsed(host);
  // With no key waited for, the next event is the first wait's end or the limit.
  const pc::Nanoseconds next = parsed.NextEventAt(0);
  if (next < 0) std::abort();
  return 0;
}
