#include <gtest/gtest.h>

#include "platform/bios_data.hpp"
#include "platform/dos.hpp"
#include "platform/machine.hpp"
#include "platform/timer.hpp"
#include "support/test_machine.hpp"

namespace {

namespace bd = platform::bios_data;

TEST(TimerTest, TheTickCountStartsAtTheTimeOfDay) {
  struct Case {
    platform::TimeOfDay time;
    std::uint32_t ticks;
  };
  // 1193182 / 65536 ticks a second: 10:00:00 is 36000 s, 655,434.4 ticks. The day's last
  // tick falls at 23:59:59.84, so 23:59:59.99 is already two ticks into the next day.
  const Case cases[] = {{{0, 0, 0, 0}, 0},
                        {{10, 0, 0, 0}, 655434},
                        {{23, 59, 59, 0}, 1573024},
                        {{23, 59, 59, 99}, 2}};
  for (const Case& c : cases) {
    platform::HeadlessOptions options;
    options.startTime = c.time;
    kiosk_test::PowerOnMachine(options);
    EXPECT_EQ(bd::ReadDword(bd::kTickCount), c.ticks);
  }
}

TEST(TimerTest, EighteenPointTwoTicksASecondOfDelay) {
  kiosk_test::PowerOnMachine();
  const std::uint32_t start = bd::ReadTickCount();
  platform::Delay(1000);
  EXPECT_EQ(bd::ReadTickCount() - start, 18u);
  platform::Delay(10000);
  EXPECT_EQ(bd::ReadTickCount() - start, 200u);  // 11 s is 200.27 ticks
  // Eleven seconds of delay, and a little more for the 200 timer interrupts themselves.
  EXPECT_GE(platform::Now(), 11'000'000'000);
  EXPECT_LT(platform::Now(), 11'001'000'000);
}

TEST(TimerTest, TheCountWrapsAtMidnightAndSetsTheFlag) {
  platform::HeadlessOptions options;
  options.startTime = {23, 59, 59, 0};
  kiosk_test::PowerOnMachine(options);
  EXPECT_EQ(bd::ReadByte(bd::kMidnightFlag), 0);
  platform::Delay(2000);
  const std::uint32_t ticks = bd::ReadTickCount();
  EXPECT_LT(ticks, 36u);
  EXPECT_EQ(bd::ReadByte(bd::kMidnightFlag), 1);
  EXPECT_EQ(platform::dos::GetTime().hour, 0);
}

TEST(TimerTest, TicksWaitForAPollPointWithInterruptsEnabled) {
  kiosk_test::PowerOnMachine();
  const std::uint32_t start = bd::ReadDword(bd::kTickCount);
  platform::cpu::DisableInterrupts();
  platform::Delay(500);
  EXPECT_EQ(bd::ReadDword(bd::kTickCount), start);
  platform::cpu::EnableInterrupts();
  EXPECT_EQ(bd::ReadDword(bd::kTickCount), start + 9);  // every tick that fell due, at once
}

}  // namespace
