#include "pc/poll_point.hpp"

#include <algorithm>
#include <array>

#include "pc/bios/bios_data.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/chips/timer.hpp"
#include "pc/clock.hpp"
#include "pc/host.hpp"
#include "pc/speed.hpp"

namespace pc {

namespace {

// When the latest poll point returned, and the BIOS data area then (the tick count, the
// keyboard buffer and its pointers, the shift state: what the guest sees and changes).
Nanoseconds lastPollEnd = -1;
std::array<std::uint8_t, 256> dataAreaAtLastPoll{};

// Quiet poll points in a row after which the guest is taken to be waiting in a loop that only
// polls: twice round the waits' loop of two polls (the tick count, then the keyboard).
constexpr int kQuietPollsBeforeSkip = 4;

// The clock moves on over the polls the waiting guest would pass before anything can come in:
// to the last poll point before the next tick or the host's next event, an even number of
// poll points on, so that a loop of two polls resumes at the one it would have reached. The
// host is synced at the poll points where it would have been.
void SkipQuietPolls() {
  using detail::now;
  constexpr Nanoseconds kPoll = speed::kPollPoint;
  const Nanoseconds origin = now;
  for (;;) {
    const Nanoseconds until = std::min(timer::NextTickAt(), CurrentHost().NextEventAt(now));
    if (until - 1 - origin < 2 * kPoll) return;
    const Nanoseconds target = origin + (until - 1 - origin) / (2 * kPoll) * (2 * kPoll);
    if (target <= now) return;
    if (detail::nextHostSync > target) {
      now = target;
      return;
    }
    // The first poll point after the present one that reaches the sync time.
    const Nanoseconds polls =
        std::max((detail::nextHostSync - origin + kPoll - 1) / kPoll, (now - origin) / kPoll + 1);
    now = origin + polls * kPoll;
    detail::SyncHost();
  }
}

}  // namespace

void PollPoint() {
  const bool quietSince = detail::now == lastPollEnd && bios_data::memory == dataAreaAtLastPoll;
  Charge(speed::kPollPoint);
  const Nanoseconds polledAt = detail::now;
  if (HasHost()) CurrentHost().AtPollPoint(detail::now);
  const bool delivered = interrupts::DeliverPending();
  // Quiet: nothing charged or changed since the last poll point, nothing delivered or still
  // queued now.
  const bool quiet =
      quietSince && !delivered && detail::now == polledAt && keyboard_controller::Pending() == 0;
  detail::quietPolls = quiet ? detail::quietPolls + 1 : 0;
  if (HasHost() && detail::quietPolls >= kQuietPollsBeforeSkip) SkipQuietPolls();
  lastPollEnd = detail::now;
  dataAreaAtLastPoll = bios_data::memory;
}

void WaitForInterrupt() {
  if (!HasHost() || !cpu::InterruptsEnabled()) return;
  if (timer::TicksDue() > 0 || keyboard_controller::Pending() > 0) return;
  const Nanoseconds resume = CurrentHost().Halt(detail::now, timer::NextTickAt());
  if (resume > detail::now) Charge(resume - detail::now);
}

void ResetPollPoints() {
  lastPollEnd = -1;
}

}  // namespace pc
