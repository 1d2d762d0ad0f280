// Screenshots as PNG files, for the headless host's tour and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/frame.hpp"

namespace hosts {

// The PNG file of frame: 8-bit palette when the frame has at most 256 colours (any frame of
// the adapter does), 8-bit RGB otherwise; fast compression, as the tour writes many.
std::vector<std::uint8_t> EncodePng(const Frame& frame);

// Writes bytes as the whole file; false when it cannot be written.
bool WriteFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& path);

// EncodePng into a file; false when the file cannot be written.
bool WritePng(const Frame& frame, const std::string& path);

}  // namespace hosts
