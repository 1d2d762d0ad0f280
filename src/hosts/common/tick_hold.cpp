#include "hosts/common/tick_hold.hpp"

#include "pc/host_view.hpp"

namespace hosts {

namespace bios_data = pc::bios_data;

void TickHold::Observe(const events::Event& event) {
  if (std::holds_alternative<events::KeyWaitBegins>(event)) {
    ++waits_;
    waitStart_ = bios_data::ReadDword(bios_data::kTickCount);
  }
  if (std::holds_alternative<events::KeyWaitEnds>(event) && waits_ > 0) --waits_;
}

void TickHold::AtPollPoint(bool held) {
  const std::uint32_t now = bios_data::ReadDword(bios_data::kTickCount);
  if (held && waits_ > 0) {
    if (!holding_) {
      // Back to where the latest wait began: all of its time is still to come after this.
      holding_ = true;
      count_ = waitStart_;
    }
    if (now == count_) return;
    // Ticks delivered since the last poll point, through midnight too.
    owed_ += bios_data::TicksBetween(count_, now);
    bios_data::WriteDword(bios_data::kTickCount, count_);
    return;
  }
  holding_ = false;
  if (waits_ > 0 || owed_ == 0) return;
  std::uint32_t ticks = now + owed_;
  if (ticks >= bios_data::kTicksPerDay) {
    ticks -= bios_data::kTicksPerDay;
    bios_data::WriteByte(bios_data::kMidnightFlag, 1);
  }
  bios_data::WriteDword(bios_data::kTickCount, ticks);
  owed_ = 0;
}

}  // namespace hosts
