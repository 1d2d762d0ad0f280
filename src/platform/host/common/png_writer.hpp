// Screenshots as PNG files, for the headless host's tour and the tests.
#pragma once

#include <string>

#include "platform/host/common/frame.hpp"

namespace platform {

// Writes frame as an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const Frame& frame, const std::string& path);

}  // namespace platform
