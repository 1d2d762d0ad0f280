// A guest that only polls: the clock may jump over its idle polls to the next tick or the
// host's next event, and what the guest sees must be what it would have seen polling all the
// way (the same ticks, the same key, at the same emulated time).
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "pc/bios/bios_data.hpp"
#include "pc/board.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/clock.hpp"
#include "pc/dos/console.hpp"
#include "pc/host.hpp"

namespace {

namespace bd = pc::bios_data;
using pc::Nanoseconds;

constexpr Nanoseconds kNever = std::numeric_limits<Nanoseconds>::max();
constexpr Nanoseconds kMs = 1'000'000;
constexpr std::uint8_t kMakeA = 0x1E;

// Types 'a' at the first poll point at or after keyAt, syncs every millisecond and counts
// the syncs. With jumps, it names keyAt as its next event, so the machine may skip to it.
class KeyAtHost final : public pc::Host {
 public:
  KeyAtHost(Nanoseconds keyAt, bool jumps) : keyAt_(keyAt), jumps_(jumps) {}
  pc::TimeOfDay StartTime() override { return {10, 0, 0, 0}; }
  Nanoseconds Advance(Nanoseconds now) override {
    syncs.push_back(now);
    return now + kMs;
  }
  void AtPollPoint(Nanoseconds now) override {
    if (!typed_ && now >= keyAt_) {
      pc::QueueScanByte(kMakeA);
      typed_ = true;
    }
  }
  Nanoseconds NextEventAt(Nanoseconds now) override {
    if (!jumps_) return now;
    return typed_ ? kNever : keyAt_;
  }
  std::vector<Nanoseconds> syncs;

 private:
  Nanoseconds keyAt_;
  bool jumps_;
  bool typed_ = false;
};

struct Outcome {
  Nanoseconds end = 0;
  std::uint32_t ticks = 0;
  std::uint8_t key = 0;
  long passes = 0;
  std::vector<Nanoseconds> syncs;
};

// The waits' loop: the tick count, then the keyboard, until limit ticks have passed or a key
// is there; optionally a second wait of a few ticks after it.
Outcome Wait(Nanoseconds keyAt, bool jumps, std::uint32_t limit, std::uint32_t thenTicks) {
  KeyAtHost host(keyAt, jumps);
  pc::PowerOn(host);
  Outcome outcome;
  const std::uint32_t start = bd::ReadTickCount();
  for (;;) {
    ++outcome.passes;
    if (bd::ReadTickCount() - start >= limit) break;
    if (pc::console::KeyPressed()) {
      outcome.key = pc::console::ReadKey();
      break;
    }
  }
  const std::uint32_t second = bd::ReadTickCount();
  while (bd::ReadTickCount() - second < thenTicks) ++outcome.passes;
  // Read without a poll point, which might move the clock on again.
  outcome.ticks = bd::ReadDword(bd::kTickCount) - start;
  outcome.end = pc::Now();
  outcome.syncs = host.syncs;
  return outcome;
}

TEST(QuietPollsTest, AJumpingHostSeesWhatAPacedOneSees) {
  struct Case {
    const char* name;
    Nanoseconds keyAt;
    std::uint32_t limit;
    std::uint32_t thenTicks;
  };
  const Case cases[] = {
      {"ticks only", kNever, 40, 0},
      {"a key between ticks", 1'234'567'891, 100, 0},
      {"a key, then a wait of ticks", 987'654'321, 100, 7},
      {"a key on a tick", 2'000'000'000, 100, 3},
      {"a key at the start", 0, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome paced = Wait(c.keyAt, false, c.limit, c.thenTicks);
    const Outcome jumped = Wait(c.keyAt, true, c.limit, c.thenTicks);
    EXPECT_EQ(jumped.end, paced.end);
    EXPECT_EQ(jumped.ticks, paced.ticks);
    EXPECT_EQ(jumped.key, paced.key);
    EXPECT_EQ(jumped.syncs, paced.syncs);  // the host was synced at the same moments
  }
  // The jumps really happen: seconds of waiting take a handful of passes a tick.
  const Outcome jumped = Wait(kNever, true, 40, 0);
  const Outcome paced = Wait(kNever, false, 40, 0);
  EXPECT_LT(jumped.passes * 100, paced.passes);
}

// Something that costs time between polls (here a port access a pass) is no idle wait: the
// clock goes pass by pass.
TEST(QuietPollsTest, AGuestThatWorksBetweenPollsIsNotSkipped) {
  KeyAtHost host(kNever, true);
  pc::PowerOn(host);
  const std::uint32_t start = bd::ReadTickCount();
  long passes = 0;
  while (bd::ReadTickCount() - start < 3) {
    pc::Charge(1);
    ++passes;
  }
  // Three ticks are 164.8 ms; each pass costs one poll point and one nanosecond.
  EXPECT_GT(passes, 160 * kMs / 2'001);
}

}  // namespace
