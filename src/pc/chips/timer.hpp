// The system timer chip (8253/8254, channel 0): 1193182 / 65536 ticks a second on IRQ 0.
// It only counts when each tick falls due; what a tick does is the BIOS's INT 8 routine
// (bios/bios_timer.hpp).
#pragma once

#include <cstdint>

#include "pc/clock.hpp"

namespace pc::timer {

inline constexpr std::int64_t kInputHz = 1193182;
inline constexpr std::int64_t kDivisor = 65536;

// Ticks that have fallen due by emulated time now and not yet been delivered.
std::int64_t TicksDue();
void TakeTick();
// When the next tick falls due (at or before now while one is waiting to be delivered).
Nanoseconds NextTickAt();

// While the processor cannot take IRQ 0 (interrupt flag clear, or IRQ 0 still in service)
// the interrupt controller holds one request for it: of the ticks that fall due meanwhile,
// one is delivered afterwards and the others are lost, so the tick count falls behind.
void Mask();
void Unmask();

// Power-on state: the first tick one period after time zero.
void Reset();

}  // namespace pc::timer
