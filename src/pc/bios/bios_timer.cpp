/*
 * Keeps the BIOS tick count: Reset seeds it from a time of day, and TimerInterrupt then advances
 * it in place.
 */
#include "pc/bios/bios_timer.hpp"

#include "pc/bios/bios_data.hpp"
#include "pc/chips/timer.hpp"
#include "pc/ports.hpp"

namespace pc::bios_timer {

std::uint32_t TicksForTimeOfDay(const TimeOfDay& time) {
  const std::int64_t centiseconds =
      ((time.hour * 60 + time.minute) * 60 + time.second) * 100LL + time.hundredths;
  const std::int64_t ticks = centiseconds * timer::kInputHz / (100 * timer::kDivisor);
  // The division rounds down; the remainder keeps the seed below kTicksPerDay, as TimerInterrupt
  // keeps the count.
  return static_cast<std::uint32_t>(ticks % bios_data::kTicksPerDay);
}

void TimerInterrupt() {
  std::uint32_t ticks = bios_data::ReadDword(bios_data::kTickCount) + 1;
  if (ticks >= bios_data::kTicksPerDay) {
    ticks = 0;
    bios_data::WriteByte(bios_data::kMidnightFlag, 1);
  }
  bios_data::WriteDword(bios_data::kTickCount, ticks);
  // Until this is sent, the interrupt controller holds back further timer interrupts.
  io::OutPort(io::kPicCommand, io::kEndOfInterrupt);
}

void Reset(const TimeOfDay& start) {
  bios_data::WriteDword(bios_data::kTickCount, TicksForTimeOfDay(start));
}

}  // namespace pc::bios_timer
