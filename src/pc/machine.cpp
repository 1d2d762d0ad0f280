#include "pc/machine.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "events/events.hpp"
#include "pc/bios/bios_data.hpp"
#include "pc/bios/bios_keyboard.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/chips/dac.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/chips/speaker.hpp"
#include "pc/chips/timer.hpp"
#include "pc/dos/console.hpp"
#include "pc/dos/dos.hpp"
#include "pc/dos/random.hpp"
#include "pc/host.hpp"
#include "pc/publish.hpp"
#include "pc/speed.hpp"

namespace pc {

namespace detail {
Nanoseconds now = 0;
Nanoseconds nextHostSync = 0;
int quietPolls = 0;
}  // namespace detail

namespace {

Host* host = nullptr;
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
    const Nanoseconds until = std::min(timer::NextTickAt(), host->NextEventAt(now));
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

void detail::SyncHost() {
  if (host == nullptr) {
    nextHostSync = now + 1'000'000;
    return;
  }
  const Nanoseconds next = host->Advance(now);
  nextHostSync = next > now ? next : now + 1;
}

void PowerOn(Host& newHost) {
  host = &newHost;
  detail::now = 0;
  detail::nextHostSync = 0;
  detail::quietPolls = 0;
  lastPollEnd = -1;
  bios_data::Reset();
  interrupts::Reset();
  keyboard_controller::Reset();
  bios_keyboard::Reset();
  console::Reset();
  timer::Reset(newHost.StartTime());
  video_bios::Reset();
  dac::Reset();
  dos::Reset();
  speaker::Reset();
  SetRandomSeed(0);
}

Host& CurrentHost() {
  return *host;
}

void PollPoint() {
  const bool quietSince = detail::now == lastPollEnd && bios_data::memory == dataAreaAtLastPoll;
  Charge(speed::kPollPoint);
  const Nanoseconds polledAt = detail::now;
  if (host != nullptr) host->AtPollPoint(detail::now);
  const bool delivered = interrupts::DeliverPending();
  // Quiet: nothing charged or changed since the last poll point, nothing delivered or still
  // queued now.
  const bool quiet =
      quietSince && !delivered && detail::now == polledAt && keyboard_controller::Pending() == 0;
  detail::quietPolls = quiet ? detail::quietPolls + 1 : 0;
  if (host != nullptr && detail::quietPolls >= kQuietPollsBeforeSkip) SkipQuietPolls();
  lastPollEnd = detail::now;
  dataAreaAtLastPoll = bios_data::memory;
}

void WaitForInterrupt() {
  if (host == nullptr || !cpu::InterruptsEnabled()) return;
  if (timer::TicksDue() > 0 || keyboard_controller::Pending() > 0) return;
  const Nanoseconds resume = host->Halt(detail::now, timer::NextTickAt());
  if (resume > detail::now) Charge(resume - detail::now);
}

void PowerOff(int status) {
  if (host != nullptr) {
    NoSound();
    pc::Publish(events::PowerOff{status});
    host->PowerOff(status);
  }
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

}  // namespace pc
