#include "pc/chips/timer.hpp"

namespace pc::timer {

namespace {
std::int64_t ticksTaken = 0;  // delivered or lost
Nanoseconds nextTickAt = 0;   // when tick ticksTaken + 1 falls due
Nanoseconds maskedAt = 0;

constexpr __int128 kNanosecondsPerSecond = 1'000'000'000;

std::int64_t TicksBy(Nanoseconds time) {
  return static_cast<std::int64_t>(static_cast<__int128>(time) * kInputHz /
                                   (kNanosecondsPerSecond * kDivisor));
}

Nanoseconds TimeOfTick(std::int64_t tick) {
  const __int128 scaled = static_cast<__int128>(tick) * kNanosecondsPerSecond * kDivisor;
  return static_cast<Nanoseconds>((scaled + kInputHz - 1) / kInputHz);
}
}  // namespace

// Polled at every poll point, so the common case is one comparison.
std::int64_t TicksDue() {
  if (Now() < nextTickAt) return 0;
  return TicksBy(Now()) - ticksTaken;
}

void TakeTick() {
  ++ticksTaken;
  nextTickAt = TimeOfTick(ticksTaken + 1);
}

Nanoseconds NextTickAt() {
  return nextTickAt;
}

void Mask() {
  maskedAt = Now();
}

void Unmask() {
  if (Now() < nextTickAt) return;  // nothing fell due at all, the common case
  // Ticks due before the mask would have been taken then; they all still count.
  const std::int64_t fellDuringMask = TicksBy(Now()) - TicksBy(maskedAt);
  if (fellDuringMask > 1) {
    ticksTaken += fellDuringMask - 1;
    nextTickAt = TimeOfTick(ticksTaken + 1);
  }
}

void Reset() {
  ticksTaken = 0;
  nextTickAt = TimeOfTick(1);
  maskedAt = 0;
}

}  // namespace pc::timer
