// The run-time's pseudo-random generator: a 32-bit linear congruential generator
// (seed := seed * 134775813 + 1), Random(n) taking the high part of seed * n.
#pragma once

#include <cstdint>

namespace pc {

// An integer 0 <= r < n; 0 when n is 0.
std::uint16_t Random(std::uint16_t n);

// Reseeds from the time of day.
void Randomize();

void SetRandomSeed(std::uint32_t seed);
std::uint32_t RandomSeed();

}  // namespace pc
