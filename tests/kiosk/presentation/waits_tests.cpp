// The key and tick waits on the emulated tick count and keyboard buffer; keys come from the
// headless host's script at given virtual times.
#include <gtest/gtest.h>

#include "hosts/common/pc_keys.hpp"
#include "kiosk/keyboard/keyboard_guard.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/waits.hpp"
#include "pc/bios/bios_data.hpp"
#include "pc/board.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/clock.hpp"
#include "pc/host.hpp"
#include "pc/poll_point.hpp"
#include "support/test_machine.hpp"

namespace {

namespace bd = pc::bios_data;
constexpr double kTickSeconds = 65536.0 / 1193182.0;

hosts::HeadlessHost& Start(std::vector<std::string> script, pc::TimeOfDay time = {10, 0, 0, 0}) {
  hosts::HeadlessOptions options;
  options.script = std::move(script);
  options.startTime = time;
  options.limitSeconds = 600;  // a wait that never ends fails the test program, not hangs it
  hosts::HeadlessHost& host = kiosk_test::PowerOnMachine(options);
  keyboard::InitKeyboardGuard();
  presentation::SnowActive = 0;
  return host;
}

double Seconds() {
  return static_cast<double>(pc::Now()) / 1e9;
}

void TypeNow(std::string_view key) {
  const auto bytes = hosts::ScanBytesForKey(key);
  for (const std::uint8_t b : *bytes) pc::QueueScanByte(b);
  while (pc::keyboard_controller::Pending() > 0) pc::PollPoint();
}

TEST(WaitMenuKeyTest, TimesOutWithZeroAfterExactly450Ticks) {
  Start({});
  const std::uint32_t start = bd::ReadTickCount();
  EXPECT_EQ(presentation::WaitMenuKey(), 0);
  EXPECT_EQ(bd::ReadTickCount() - start, 450u);
  EXPECT_NEAR(Seconds(), 450 * kTickSeconds, 0.06);
}

TEST(WaitMenuKeyTest, DiscardsKeysTypedBeforeItAndTakesOneKey) {
  // 'x' at one second, 'y' right behind it in the same wait.
  Start({"wait=1", "x", "wait=0", "y"});
  TypeNow("a");
  TypeNow("b");
  EXPECT_EQ(presentation::WaitMenuKey(), 'x');
  EXPECT_NEAR(Seconds(), 1.0, 0.01);
  while (pc::keyboard_controller::Pending() > 0) pc::PollPoint();
  EXPECT_EQ(keyboard::KeyAvailable(), 1) << "'y' stays in the buffer until the next flush";
}

TEST(WaitMenuKeyTest, ExtendedKeysGiveTheirSecondCode) {
  struct Case {
    const char* key;
    std::uint8_t code;
  };
  const Case cases[] = {{"Alt+n", 0x31}, {"F1", 0x3B}, {"Up", 0x48}, {"Esc", 27}, {"2", '2'}};
  for (const Case& c : cases) {
    Start({c.key});
    EXPECT_EQ(presentation::WaitMenuKey(), c.code) << c.key;
  }
}

TEST(WaitTicksOrKeyTest, EndsAfterNTimes18Ticks) {
  for (const std::uint8_t n : {0, 1, 20}) {
    Start({});
    const std::uint32_t start = bd::ReadTickCount();
    presentation::WaitTicksOrKey(n);
    EXPECT_EQ(bd::ReadTickCount() - start, n * 18u) << "n = " << int{n};
  }
}

TEST(WaitTicksOrKeyTest, AKeyEndsItAndIsDiscarded) {
  Start({"wait=2.5", "q"});
  presentation::WaitTicksOrKey(20);
  EXPECT_NEAR(Seconds(), 2.5, 0.01);
  EXPECT_EQ(keyboard::KeyAvailable(), 0);
}

TEST(WaitTicksOrKeyTest, AKeyTypedBeforeItEndsItAtOnce) {
  Start({});
  TypeNow("q");
  const double before = Seconds();
  presentation::WaitTicksOrKey(20);
  EXPECT_LT(Seconds() - before, 0.001);
  EXPECT_EQ(keyboard::KeyAvailable(), 0);
}

// 10 s before the day's last tick the waits start; the count goes back to 0 after about 182
// ticks, and the time-outs still come after their number of ticks.
TEST(WaitsTest, AcrossMidnightTheTimeOutStillComes) {
  Start({}, {23, 59, 50, 0});
  EXPECT_EQ(presentation::WaitMenuKey(), 0);
  EXPECT_EQ(bd::ReadByte(bd::kMidnightFlag), 1);
  EXPECT_NEAR(Seconds(), 450 * kTickSeconds, 0.06);

  Start({}, {23, 59, 50, 0});
  presentation::WaitTicksOrKey(20);
  EXPECT_EQ(bd::ReadByte(bd::kMidnightFlag), 1);
  EXPECT_NEAR(Seconds(), 360 * kTickSeconds, 0.06);
}

}  // namespace

namespace {

// A host that sleeps through a halt as the SDL host does, on a virtual clock: straight to
// the next tick, or to the moment its one key comes.
class HaltingHost final : public pc::Host {
 public:
  pc::TimeOfDay StartTime() override { return {10, 0, 0, 0}; }
  pc::Nanoseconds Advance(pc::Nanoseconds now) override { return now + 1'000'000; }
  pc::Nanoseconds Halt(pc::Nanoseconds now, pc::Nanoseconds nextTick) override {
    ++halts;
    EXPECT_GT(nextTick, now);
    if (keyAt >= 0 && keyAt < nextTick) {
      const pc::Nanoseconds at = keyAt > now ? keyAt : now;
      keyAt = -1;
      for (const std::uint8_t b : key) pc::QueueScanByte(b);
      return at;
    }
    return nextTick;
  }
  pc::Nanoseconds keyAt = -1;
  int halts = 0;
  const std::vector<std::uint8_t> key = *hosts::ScanBytesForKey("q");
};

TEST(WaitForInterruptTest, WaitsEndAsWhenPollingWhileAHostSleepsThroughThem) {
  HaltingHost host;
  pc::PowerOn(host);
  keyboard::InitKeyboardGuard();
  presentation::SnowActive = 0;
  std::uint32_t start = bd::ReadTickCount();
  presentation::WaitTicksOrKey(2);
  EXPECT_EQ(bd::ReadTickCount() - start, 36u);
  EXPECT_NEAR(Seconds(), 36 * kTickSeconds, 0.001) << "ends at the tick";
  EXPECT_GE(host.halts, 36) << "one halt a tick at least";
  EXPECT_LE(host.halts, 40) << "the wait does not poll between the ticks";

  host.keyAt = pc::Now() + 2'500'000'000;
  const double keyAt = static_cast<double>(host.keyAt) / 1e9;
  presentation::WaitTicksOrKey(20);
  EXPECT_NEAR(Seconds(), keyAt, 0.001) << "a key ends the wait when it comes";
  EXPECT_EQ(keyboard::KeyAvailable(), 0);

  host.keyAt = pc::Now() + 1'000'000'000;
  EXPECT_EQ(presentation::WaitMenuKey(), 'q');
  start = bd::ReadTickCount();
  EXPECT_EQ(presentation::WaitMenuKey(), 0);
  EXPECT_EQ(bd::ReadTickCount() - start, 450u) << "the menu's time-out still comes";

  // With interrupts off nothing could end a halt: none is made.
  const int halts = host.halts;
  const pc::Nanoseconds before = pc::Now();
  pc::cpu::DisableInterrupts();
  pc::WaitForInterrupt();
  pc::cpu::EnableInterrupts();
  EXPECT_EQ(host.halts, halts);
  EXPECT_LT(pc::Now() - before, 1'000'000);
  kiosk_test::PowerOnMachine();  // later tests find a machine on a host that still exists
}

}  // namespace
