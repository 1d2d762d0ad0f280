// The two polling waits on the BIOS tick count and keyboard buffer.
#pragma once

#include <cstdint>

namespace presentation {

inline constexpr std::int32_t kMenuTimeoutTicks = 450;
inline constexpr std::int32_t kTicksPerUnit = 18;

// A menu's key: flushes earlier keys, runs the snow while SnowActive is set, 0 after exactly
// 450 ticks without a key.
std::uint8_t WaitMenuKey();

// Holds for n x 18 ticks, or until a key, which is discarded.
void WaitTicksOrKey(std::uint8_t n);

}  // namespace presentation
