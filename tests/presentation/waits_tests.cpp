// The key and tick waits on the emulated tick count and keyboard buffer; keys come from the
// headless host's script at given virtual times.
#include <gtest/gtest.h>

#include "keyboard/keyboard_guard.hpp"
#include "platform/bios_data.hpp"
#include "platform/host/common/key_names.hpp"
#include "platform/keyboard_controller.hpp"
#include "platform/machine.hpp"
#include "presentation/main_menu.hpp"
#include "presentation/waits.hpp"
#include "support/test_machine.hpp"

namespace {

namespace bd = platform::bios_data;
constexpr double kTickSeconds = 65536.0 / 1193182.0;

platform::HeadlessHost& Start(std::vector<std::string> script,
                              platform::TimeOfDay time = {10, 0, 0, 0}) {
  platform::HeadlessOptions options;
  options.script = std::move(script);
  options.startTime = time;
  options.limitSeconds = 600;  // a wait that never ends fails the test program, not hangs it
  platform::HeadlessHost& host = kiosk_test::PowerOnMachine(options);
  keyboard::InitKeyboardGuard();
  presentation::SnowActive = 0;
  return host;
}

double Seconds() {
  return static_cast<double>(platform::Now()) / 1e9;
}

void TypeNow(std::string_view key) {
  const auto bytes = platform::ScanBytesForKey(key);
  for (const std::uint8_t b : *bytes) platform::QueueScanByte(b);
  while (platform::keyboard_controller::Pending() > 0) platform::PollPoint();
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
  while (platform::keyboard_controller::Pending() > 0) platform::PollPoint();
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
