// The BIOS keyboard routine and the console's read-key, fed through the keyboard controller.
#include <gtest/gtest.h>

#include <cstdio>

#include "hosts/common/pc_keys.hpp"
#include "pc/bios/bios_data.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/dos/console.hpp"
#include "pc/dos/dos.hpp"
#include "pc/poll_point.hpp"
#include "support/test_machine.hpp"

namespace {

namespace bd = pc::bios_data;

// Loops until the controller's queue is empty, so interrupts must be enabled: with the flag clear
// a poll point delivers nothing and the loop would not end.
void DeliverAll() {
  while (pc::keyboard_controller::Pending() > 0) pc::PollPoint();
}

// A key name without scan codes stops here, before the empty result is dereferenced. ASSERT_TRUE
// returns from this function only, so the caller carries on with nothing queued.
void Queue(std::string_view key) {
  const auto bytes = hosts::ScanBytesForKey(key);
  ASSERT_TRUE(bytes) << key;
  for (const std::uint8_t b : *bytes) pc::QueueScanByte(b);
}

void Type(std::string_view key) {
  Queue(key);
  DeliverAll();
}

// Copies the ring's words from head to tail, oldest first, without moving the head, so the keys
// stay there for ReadKey. Equal pointers mean an empty ring, which is why one slot always stays
// unused.
std::vector<std::uint16_t> BufferWords() {
  std::vector<std::uint16_t> words;
  std::uint16_t head = bd::ReadWord(bd::kKeyboardHead);
  const std::uint16_t tail = bd::ReadWord(bd::kKeyboardTail);
  while (head != tail) {
    words.push_back(bd::ReadWord(head));
    head += 2;
    if (head >= bd::kKeyboardRingEnd) head = bd::kKeyboardRingStart;
  }
  return words;
}

class BiosKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { kiosk_test::PowerOnMachine(); }
};

TEST_F(BiosKeyboardTest, KeysBecomeBufferWordsWithTheUsLayout) {
  struct Case {
    std::string_view key;
    std::uint16_t word;  // scan code high, ASCII low
  };
  const Case cases[] = {
      {"a", 0x1E61},     {"Shift+a", 0x1E41},  {"1", 0x0231},         {"Shift+1", 0x0221},
      {"Esc", 0x011B},   {"Enter", 0x1C0D},    {"Space", 0x3920},     {"Ctrl+c", 0x2E03},
      {"Alt+n", 0x3100}, {"F1", 0x3B00},       {"F12", 0x8600},       {"Up", 0x4800},
      {"Alt+1", 0x7800}, {"Shift+F1", 0x5400}, {"Backspace", 0x0E08}, {"Tab", 0x0F09},
  };
  for (const Case& c : cases) {
    // Moving the head up to the tail empties the ring. BufferWords takes nothing out, so the last
    // case's word would otherwise be counted again.
    bd::WriteWord(bd::kKeyboardHead, bd::ReadWord(bd::kKeyboardTail));
    Type(c.key);
    const auto words = BufferWords();
    ASSERT_EQ(words.size(), 1u) << c.key;
    EXPECT_EQ(words[0], c.word) << c.key << std::hex << " gave " << words[0];
    // The mask covers the Shift, Ctrl and Alt bits and leaves out Num Lock, which is on.
    EXPECT_EQ(bd::ReadByte(bd::kShiftState) & 0x0F, 0) << c.key << " left a modifier down";
  }
}

TEST_F(BiosKeyboardTest, NumLockIsOnAtPowerOnAndTheKeypadTypesDigitsUntilItIsToggled) {
  EXPECT_EQ(bd::ReadByte(bd::kShiftState), bd::kShiftNumLock);
  struct Case {
    std::string_view key;
    std::uint16_t on;   // the word with Num Lock on
    std::uint16_t off;  // and off: the cursor keys' words
  };
  const Case cases[] = {
      {"Keypad7", 0x4737, 0x4700}, {"Keypad8", 0x4838, 0x4800}, {"Keypad9", 0x4939, 0x4900},
      {"Keypad4", 0x4B34, 0x4B00}, {"Keypad5", 0x4C35, 0x4C00}, {"Keypad6", 0x4D36, 0x4D00},
      {"Keypad1", 0x4F31, 0x4F00}, {"Keypad2", 0x5032, 0x5000}, {"Keypad3", 0x5133, 0x5100},
      {"Keypad0", 0x5230, 0x5200}, {"Keypad.", 0x532E, 0x5300},
  };
  // Each round ends by pressing NumLock, which sets up the state the next one expects; the third
  // shows that digits come back.
  for (const bool on : {true, false, true}) {
    for (const Case& c : cases) {
      bd::WriteWord(bd::kKeyboardHead, bd::ReadWord(bd::kKeyboardTail));
      Type(c.key);
      EXPECT_EQ(BufferWords(), std::vector<std::uint16_t>{on ? c.on : c.off})
          << c.key << (on ? " with" : " without") << " Num Lock";
    }
    Type("NumLock");
    EXPECT_EQ(bd::ReadByte(bd::kShiftState) & bd::kShiftNumLock, on ? 0 : bd::kShiftNumLock);
  }
}

TEST_F(BiosKeyboardTest, ReadKeyGivesZeroThenTheScanCodeForKeysWithoutACharacter) {
  Type("Alt+n");
  Type("F1");
  Type("Up");
  Type("x");
  // Alt+n is the word 3100h: its low byte 0 is read first, then its high byte 31h on the next
  // call. 'x' has a character, so one call is enough.
  const std::uint8_t expected[] = {0, 0x31, 0, 0x3B, 0, 0x48, 'x'};
  for (const std::uint8_t code : expected) EXPECT_EQ(pc::console::ReadKey(), code);
  EXPECT_FALSE(pc::console::KeyPressed());
}

TEST_F(BiosKeyboardTest, CtrlBreakEmptiesTheBufferAndReadsAsThree) {
  Type("a");
  Type("Break");
  // The 'a' is gone and a single zero word stands in the ring.
  EXPECT_EQ(BufferWords(), std::vector<std::uint16_t>{0x0000});
  EXPECT_EQ(bd::ReadByte(bd::kBreakFlag) & 0x80, 0x80);
  EXPECT_EQ(pc::console::ReadKey(), 3);
}

TEST_F(BiosKeyboardTest, AFullBufferDropsTheKey) {
  const std::string_view letters = "abcdefghijklmnopq";  // 17 keys, the ring holds 15
  for (const char c : letters) Type(std::string_view(&c, 1));
  const auto words = BufferWords();
  // The oldest keys stay: 'a' to 'o' are kept, 'p' and 'q' are lost.
  ASSERT_EQ(words.size(), 15u);
  EXPECT_EQ(words.front() & 0xFF, 'a');
  EXPECT_EQ(words.back() & 0xFF, 'o');
}

TEST_F(BiosKeyboardTest, PauseHoldsTheMachineUntilTheNextKeyWhichIsConsumed) {
  Queue("Pause");
  Queue("z");
  Queue("y");
  // One poll delivers the Pause prefix; the routine then waits inside the interrupt and
  // takes the following bytes itself until a key is pressed.
  const std::size_t before = pc::keyboard_controller::Pending();
  pc::PollPoint();
  pc::PollPoint();
  pc::PollPoint();  // 45h: the pause starts and ends on 'z'
  // Three polls alone would take three bytes. A larger drop shows that the routine fetched more by
  // itself while it waited.
  EXPECT_LT(pc::keyboard_controller::Pending(), before - 3);
  DeliverAll();
  EXPECT_EQ(BufferWords(), std::vector<std::uint16_t>{0x1579});  // only 'y'
  EXPECT_EQ(bd::ReadByte(bd::kKeyFlags2) & 0x08, 0);
}

TEST_F(BiosKeyboardTest, NothingIsDeliveredWhileInterruptsAreDisabled) {
  pc::cpu::DisableInterrupts();
  Queue("a");
  pc::PollPoint();
  // Pressing and releasing 'a' makes two bytes, and both are still queued.
  EXPECT_EQ(pc::keyboard_controller::Pending(), 2u);
  EXPECT_TRUE(BufferWords().empty());
  pc::cpu::EnableInterrupts();  // a poll point of its own
  // Enabling delivers one byte, the press; the release waits for another poll.
  EXPECT_EQ(pc::keyboard_controller::Pending(), 1u);
}

void MarkEndStep() {
  std::fprintf(stderr, "end step ran\n");
}

// The statement runs in a child process, so the restart is seen as exit status 0; 9 would mean
// that the keys were ignored. The output must end with the restart message, so nothing may be
// printed after it.
TEST(BiosKeyboardDeathTest, CtrlAltDelRestartsAtOnceWithoutTheEndSteps) {
  EXPECT_EXIT(
      {
        kiosk_test::PowerOnMachine();
        pc::dos::AddExitProcedure(MarkEndStep);
        Type("Ctrl+Alt+Del");
        std::fprintf(stderr, "still running\n");
        std::exit(9);
      },
      ::testing::ExitedWithCode(0), "restarts \\(Ctrl\\+Alt\\+Del\\)\\.\n$");
}

}  // namespace
