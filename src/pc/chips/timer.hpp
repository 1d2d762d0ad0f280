// The system timer: 1193182 / 65536 ticks a second on IRQ 0. The BIOS's INT 8 routine adds
// one to the tick count at 0040:006C and, when it reaches 1800B0h (a day), sets it to 0
// and sets the midnight flag at 0040:0070. The count starts at the time of day of power-on.
#pragma once

#include <cstdint>

#include "pc/host.hpp"
#include "pc/machine.hpp"

namespace pc::timer {

inline constexpr std::int64_t kInputHz = 1193182;
inline constexpr std::int64_t kDivisor = 65536;

// Ticks of the tick count for a time of day.
std::uint32_t TicksForTimeOfDay(const TimeOfDay& time);

// The BIOS's INT 8 routine.
void TimerInterrupt();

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

void Reset(const TimeOfDay& start);

}  // namespace pc::timer
