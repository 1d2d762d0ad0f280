#include <gtest/gtest.h>

#include "pc/bios/bios_data.hpp"
#include "pc/clock.hpp"
#include "pc/dos/console.hpp"
#include "pc/dos/dos.hpp"
#include "support/test_machine.hpp"

namespace {

namespace bd = pc::bios_data;

TEST(TimerTest, TheTickCountStartsAtTheTimeOfDay) {
  struct Case {
    pc::TimeOfDay time;
    std::uint32_t ticks;
  };
  // 1193182 / 65536 ticks a second: 10:00:00 is 36000 s, 655,434.4 ticks. The day's last
  // tick falls at 23:59:59.84, so 23:59:59.99 is already two ticks into the next day.
  const Case cases[] = {{{0, 0, 0, 0}, 0},
                        {{10, 0, 0, 0}, 655434},
                        {{23, 59, 59, 0}, 1573024},
                        {{23, 59, 59, 99}, 2}};
  for (const Case& c : cases) {
    hosts::HeadlessOptions options;
    options.startTime = c.time;
    kiosk_test::PowerOnMachine(options);
    EXPECT_EQ(bd::ReadDword(bd::kTickCount), c.ticks);
  }
}

TEST(TimerTest, EighteenPointTwoTicksASecondOfDelay) {
  kiosk_test::PowerOnMachine();
  const std::uint32_t start = bd::ReadTickCount();
  pc::console::Delay(1000);
  EXPECT_EQ(bd::ReadTickCount() - start, 18u);
  pc::console::Delay(10000);
  EXPECT_EQ(bd::ReadTickCount() - start, 200u);  // 11 s is 200.27 ticks
  // Eleven seconds of delay, and a little more for the 200 timer interrupts themselves.
  EXPECT_GE(pc::Now(), 11'000'000'000);
  EXPECT_LT(pc::Now(), 11'001'000'000);
}

TEST(TimerTest, TheCountWrapsAtMidnightAndSetsTheFlag) {
  hosts::HeadlessOptions options;
  options.startTime = {23, 59, 59, 0};
  kiosk_test::PowerOnMachine(options);
  EXPECT_EQ(bd::ReadByte(bd::kMidnightFlag), 0);
  pc::console::Delay(2000);
  const std::uint32_t ticks = bd::ReadTickCount();
  EXPECT_LT(ticks, 36u);
  EXPECT_EQ(bd::ReadByte(bd::kMidnightFlag), 1);
  EXPECT_EQ(pc::dos::GetTime().hour, 0);
}

// Ticks that fall due while interrupts are enabled come at the next poll point, every one;
// of those that fall due while the flag is clear, the interrupt controller keeps one.
TEST(TimerTest, TicksWaitForAPollPointAndOnlyOneOutlastsAClearedFlag) {
  constexpr pc::Nanoseconds kMs = 1'000'000;
  struct Case {
    const char* what;
    int unpolledMs;  // interrupts enabled, but no poll point
    int maskedMs;    // then this long with the flag clear
    std::uint32_t delivered;
  };
  for (const Case& c : {Case{"9 ticks without a poll point", 500, 0, 9},
                        Case{"9 ticks with the flag clear", 0, 500, 1},
                        Case{"3 unpolled, then 6 with the flag clear", 200, 300, 4},
                        Case{"no tick with the flag clear", 0, 40, 0}}) {
    kiosk_test::PowerOnMachine();
    // Start just after a tick, so that the tick boundaries below are not in doubt.
    const std::uint32_t before = bd::ReadDword(bd::kTickCount);
    while (bd::ReadDword(bd::kTickCount) == before) pc::console::Delay(1);
    const std::uint32_t start = bd::ReadDword(bd::kTickCount);

    pc::Charge(c.unpolledMs * kMs);
    pc::cpu::DisableInterrupts();
    pc::console::Delay(static_cast<std::uint16_t>(c.maskedMs));
    EXPECT_EQ(bd::ReadDword(bd::kTickCount), start) << c.what << ": nothing before the flag is set";
    pc::cpu::EnableInterrupts();
    EXPECT_EQ(bd::ReadDword(bd::kTickCount), start + c.delivered) << c.what;
  }
}

}  // namespace
