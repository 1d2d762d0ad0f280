// Which pixels of a row of indices changed: the scalers draw only those again, and find them
// without a branch per pixel, which a snowfall's scattered changes would make the processor
// guess wrong.
#pragma once

#include <cstdint>

namespace hosts {

// Bit i set where pixel i of the count (at most 64) of now differs from was.
std::uint64_t DifferingPixels(const std::uint8_t* now, const std::uint8_t* was, int count);

}  // namespace hosts
