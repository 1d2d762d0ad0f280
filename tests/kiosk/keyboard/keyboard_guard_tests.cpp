// The keyboard guard through the emulated keyboard chain: controller, INT 9, BIOS routine.
#include <gtest/gtest.h>

#include <cstdio>

#include "hosts/common/pc_keys.hpp"
#include "kiosk/keyboard/keyboard_guard.hpp"
#include "pc/bios/bios_data.hpp"
#include "pc/bios/bios_keyboard.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/dos/console.hpp"
#include "pc/dos/dos.hpp"
#include "pc/poll_point.hpp"
#include "support/test_machine.hpp"

namespace {

namespace bd = pc::bios_data;

// What reaches the routine behind the guard, and what port 60h held when it ran.
std::vector<std::uint8_t> passedOn;
pc::InterruptRoutine bios = nullptr;
int warmBoots = 0;

void RecordingBios() {
  passedOn.push_back(pc::keyboard_controller::ReadData());
  bios();
}

void CountWarmBoot() {
  ++warmBoots;
}

void Send(std::initializer_list<std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) {
    pc::QueueScanByte(b);
    pc::PollPoint();
  }
}

class KeyboardGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kiosk_test::PowerOnMachine();
    passedOn.clear();
    warmBoots = 0;
    // A recorder in front of the BIOS stands for "the previous routine".
    bios = pc::dos::GetInterruptVector(9);
    pc::dos::SetInterruptVector(9, RecordingBios);
    keyboard::InitKeyboardGuard();
    keyboard::SetWarmBootHandler(CountWarmBoot);
    keyboard::SetAllowPause(0);
    keyboard::SetAllowCtrlAltDel(0);
  }
};

TEST_F(KeyboardGuardTest, MakeAndBreakOfAKeyAreRecordedAndPassedOn) {
  Send({0x1E});
  EXPECT_EQ(keyboard::KeyDown[0x1E], 1);
  Send({0x9E});
  EXPECT_EQ(keyboard::KeyDown[0x1E], 0);
  EXPECT_EQ(passedOn, (std::vector<std::uint8_t>{0x1E, 0x9E}));
  EXPECT_EQ(pc::console::ReadKey(), 'a');
}

TEST_F(KeyboardGuardTest, ExtendedKeysLandAt80hPlusTheirMakeCode) {
  Send({0xE0, 0x48});
  EXPECT_EQ(keyboard::KeyDown[0xC8], 1);
  EXPECT_EQ(keyboard::KeyDown[0x48], 0);
  Send({0xE0, 0xC8});
  EXPECT_EQ(keyboard::KeyDown[0xC8], 0);
  EXPECT_EQ(passedOn, (std::vector<std::uint8_t>{0xE0, 0x48, 0xE0, 0xC8}));
}

TEST_F(KeyboardGuardTest, PauseIsHeldBackAndOnlyItsMarkerChanges) {
  const auto before = keyboard::KeyDown;
  const std::uint8_t pause[] = {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
  std::vector<std::uint8_t> markers;
  for (const std::uint8_t b : pause) {
    Send({b});
    markers.push_back(keyboard::KeyDown[0xE1]);
  }
  EXPECT_EQ(markers, (std::vector<std::uint8_t>{1, 0, 0, 1, 0, 0}));
  auto after = keyboard::KeyDown;
  after[0xE1] = before[0xE1];
  EXPECT_EQ(after, before);
  // All six reach the BIOS, the two prefixes as the byte 0 written to port 60h.
  EXPECT_EQ(passedOn, (std::vector<std::uint8_t>{0x00, 0x1D, 0x45, 0x00, 0x9D, 0xC5}));
  // The BIOS did not pause and stored nothing; the next key goes through as usual.
  EXPECT_EQ(bd::ReadByte(bd::kKeyFlags2) & 0x08, 0);
  // Ctrl up, Num Lock as it was at power-on.
  EXPECT_EQ(bd::ReadByte(bd::kShiftState) & 0x24, bd::kShiftNumLock);
  Send({0x1E, 0x9E});
  EXPECT_EQ(pc::console::ReadKey(), 'a');
}

TEST_F(KeyboardGuardTest, CtrlAltDelIsSwallowedAndCallsTheHandlerOnItsMakeCode) {
  Send({0x1D, 0x38, 0x53});
  EXPECT_EQ(warmBoots, 1);
  EXPECT_EQ(keyboard::KeyDown[0x53], 1);
  Send({0xD3});
  EXPECT_EQ(keyboard::KeyDown[0x53], 0);
  EXPECT_EQ(warmBoots, 1);
  Send({0x53, 0x53});  // the key's own repeat
  EXPECT_EQ(warmBoots, 3);
  Send({0xD3, 0xB8, 0x9D});
  EXPECT_EQ(passedOn, (std::vector<std::uint8_t>{0x1D, 0x38, 0xB8, 0x9D}));
  EXPECT_FALSE(pc::console::KeyPressed());
}

TEST_F(KeyboardGuardTest, TheSeparateDeleteKeyIsSwallowedToo) {
  Send({0x1D, 0x38, 0xE0, 0x53});
  EXPECT_EQ(warmBoots, 1);
  EXPECT_EQ(keyboard::KeyDown[0xD3], 1);
  EXPECT_EQ(passedOn, (std::vector<std::uint8_t>{0x1D, 0x38, 0xE0}));
}

TEST_F(KeyboardGuardTest, DeleteWithOnlyOneOfCtrlAndAltIsPassedOn) {
  Send({0x1D, 0x53, 0xD3, 0x9D});
  Send({0x38, 0x53, 0xD3, 0xB8});
  EXPECT_EQ(warmBoots, 0);
  EXPECT_EQ(passedOn, (std::vector<std::uint8_t>{0x1D, 0x53, 0xD3, 0x9D, 0x38, 0x53, 0xD3, 0xB8}));
}

TEST_F(KeyboardGuardTest, AllowingPauseUnhooksWhateverCtrlAltDelSays) {
  EXPECT_EQ(keyboard::IsKeyboardHooked(), 1);
  keyboard::SetAllowCtrlAltDel(0);  // a second time: nothing changes
  EXPECT_EQ(pc::interrupts::Vector(9), keyboard::KeyboardService);
  keyboard::SetAllowPause(1);
  EXPECT_EQ(keyboard::IsKeyboardHooked(), 0);
  EXPECT_EQ(pc::interrupts::Vector(9), RecordingBios);
  Send({0x1E});
  EXPECT_EQ(keyboard::KeyDown[0x1E], 0);  // unhooked: the table no longer follows
}

TEST_F(KeyboardGuardTest, KeyAvailableSeesTheBufferAndLeavesInterruptsOn) {
  EXPECT_EQ(keyboard::KeyAvailable(), 0);
  Send({0x1E, 0x9E});
  pc::cpu::DisableInterrupts();
  EXPECT_EQ(keyboard::KeyAvailable(), 1);
  EXPECT_TRUE(pc::cpu::InterruptsEnabled());
  keyboard::FlushKeyboard();
  EXPECT_EQ(keyboard::KeyAvailable(), 0);
  EXPECT_EQ(bd::ReadWord(bd::kKeyboardHead), bd::ReadWord(bd::kKeyboardTail));
}

void Announce() {
  std::fputs("end step ", stderr);
}

void ExpectBiosRestored() {
  if (pc::interrupts::Vector(9) == pc::bios_keyboard::KeyboardInterrupt) {
    std::fputs("bios restored", stderr);
  }
}

TEST(KeyboardGuardDeathTest, TheBiosRoutineIsPutBackAtTheEndAndAtARunTimeError) {
  for (const bool error : {false, true}) {
    EXPECT_EXIT(
        {
          kiosk_test::PowerOnMachine();
          pc::dos::AddExitProcedure(ExpectBiosRestored);
          keyboard::InitKeyboardGuard();
          keyboard::SetAllowPause(0);
          pc::dos::AddExitProcedure(Announce);
          if (error) pc::dos::RunTimeError(100);
          pc::dos::Terminate(0);
        },
        ::testing::ExitedWithCode(error ? 100 : 0), "^end step bios restored");
  }
}

}  // namespace
