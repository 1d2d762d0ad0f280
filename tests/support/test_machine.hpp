// A freshly powered-on emulated PC on the headless host, for tests.
#pragma once

#include <memory>
#include <string>

#include "hosts/headless/headless_host.hpp"

namespace kiosk_test {

// Powers the machine on with a headless host (fixed time of day 10:00:00, VESA present
// unless told otherwise, the current directory as given) and returns the host.
hosts::HeadlessHost& PowerOnMachine(const hosts::HeadlessOptions& options = {});

// The folder for files that tests leave for a person to look at (PNG frames and sheets).
std::string TestOutputDir();

}  // namespace kiosk_test
