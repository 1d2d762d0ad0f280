// Time to listen: while the audio guide reads a screen during a key wait, the BIOS tick count
// the guest's waits count by stands at the count the latest wait began at, so that a menu's
// time-out and a page's hold run their whole usual length after the reading ends. The ticks held
// back are added again once no wait is open, so the time of day comes right before the guest next
// starts one (a wait that saw the count jump would miss its end). Nothing is touched while nothing
// is held.
#pragma once

#include <cstdint>

#include "events/events.hpp"

namespace hosts {

class TickHold {
 public:
  // Follows the key waits, nested ones included.
  void Observe(const events::Event& event);

  // At every poll point, before the ticks due are delivered: holds the count while held and
  // a wait is open, gives the held ticks back once none is.
  void AtPollPoint(bool held);

  std::uint32_t HeldTicks() const { return owed_; }

 private:
  int waits_ = 0;
  bool holding_ = false;
  std::uint32_t waitStart_ = 0;  // the count when the latest wait began
  std::uint32_t count_ = 0;      // the count held at
  std::uint32_t owed_ = 0;       // ticks held back so far
};

}  // namespace hosts
