// The BIOS's timer routine (INT 8, on IRQ 0): it adds one to the tick count at 0040:006C
// and, when that reaches 1800B0h (a day), sets it to 0 and sets the midnight flag at
// 0040:0070. The count starts at the time of day of power-on.
#pragma once

#include <cstdint>

#include "pc/time_of_day.hpp"

namespace pc::bios_timer {

// Ticks of the tick count for a time of day.
std::uint32_t TicksForTimeOfDay(const TimeOfDay& time);

// The BIOS's INT 8 routine.
void TimerInterrupt();

// Power-on: the tick count at the time of day start.
void Reset(const TimeOfDay& start);

}  // namespace pc::bios_timer
