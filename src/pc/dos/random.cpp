/*
 * Every draw steps one file-wide seed, so setting the same seed again repeats the same numbers.
 */
#include "pc/dos/random.hpp"

#include "pc/dos/dos.hpp"

namespace pc {

namespace {
std::uint32_t seed = 0;
}

std::uint16_t Random(std::uint16_t n) {
  seed = seed * 134775813u + 1u;
  // The product needs 64 bits: seed 80000000h with n 10 gives 5.
  return static_cast<std::uint16_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
}

void Randomize() {
  const TimeOfDay now = dos::GetTime();
  seed = static_cast<std::uint32_t>(now.hundredths | now.second << 8 | now.minute << 16 |
                                    now.hour << 24);
}

void SetRandomSeed(std::uint32_t newSeed) {
  seed = newSeed;
}
std::uint32_t RandomSeed() {
  return seed;
}

}  // namespace pc
