// The keypad from SDL's scancodes through the emulated keyboard controller and BIOS, with the
// BIOS's Num Lock following the host's as the SDL host passes it on.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>

#include "hosts/sdl/num_lock.hpp"
#include "hosts/sdl/sdl_scancodes.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/dos/console.hpp"
#include "pc/poll_point.hpp"
#include "support/test_machine.hpp"

namespace {

using hosts::sdl::KeyAction;
using hosts::sdl::NumLockFollower;

void Send(const hosts::sdl::ScanBytes& bytes) {
  for (std::uint8_t i = 0; i < bytes.count; ++i) pc::QueueScanByte(bytes.bytes[i]);
  while (pc::keyboard_controller::Pending() > 0) pc::PollPoint();
}

// What the console reads for one press and release of an SDL key: its character, or 0 and
// then the scan code.
std::string Press(SDL_Scancode code) {
  Send(hosts::sdl::ScanBytesForSdlKey(code, KeyAction::Press, {}));
  Send(hosts::sdl::ScanBytesForSdlKey(code, KeyAction::Release, {}));
  std::string read;
  while (pc::console::KeyPressed()) read += static_cast<char>(pc::console::ReadKey());
  return read;
}

// The keypad's digits as SDL names them, and the cursor key each is without Num Lock.
struct KeypadCase {
  SDL_Scancode code;
  char digit;
  char cursorScan;
};
const KeypadCase kKeypad[] = {
    {SDL_SCANCODE_KP_0, '0', 0x52}, {SDL_SCANCODE_KP_1, '1', 0x4F}, {SDL_SCANCODE_KP_2, '2', 0x50},
    {SDL_SCANCODE_KP_3, '3', 0x51}, {SDL_SCANCODE_KP_4, '4', 0x4B}, {SDL_SCANCODE_KP_5, '5', 0x4C},
    {SDL_SCANCODE_KP_6, '6', 0x4D}, {SDL_SCANCODE_KP_7, '7', 0x47}, {SDL_SCANCODE_KP_8, '8', 0x48},
    {SDL_SCANCODE_KP_9, '9', 0x49},
};

void ExpectKeypad(bool numLock) {
  for (const KeypadCase& c : kKeypad) {
    const std::string expected =
        numLock ? std::string(1, c.digit) : std::string{'\0', c.cursorScan};
    EXPECT_EQ(Press(c.code), expected)
        << SDL_GetScancodeName(c.code) << (numLock ? " with" : " without") << " Num Lock";
  }
}

TEST(NumLockTest, TheKeypadTypesDigitsFromPowerOnWhenTheHostsNumLockIsOn) {
  kiosk_test::PowerOnMachine();
  NumLockFollower follower;
  Send(follower.Follow(true));
  ExpectKeypad(true);
}

TEST(NumLockTest, TheBiosFollowsTheHostAtStartAndAtEveryToggleAndOnlyThen) {
  kiosk_test::PowerOnMachine();
  NumLockFollower follower;
  // The host's Num Lock is off when it is first known: the BIOS turns its own off.
  hosts::sdl::ScanBytes bytes = follower.Follow(false);
  EXPECT_EQ(bytes.count, 2);
  Send(bytes);
  ExpectKeypad(false);
  // The same state again sends nothing.
  EXPECT_EQ(follower.Follow(false).count, 0);
  Send(follower.Follow(true));
  ExpectKeypad(true);
  EXPECT_EQ(follower.Follow(true).count, 0);
  Send(follower.Follow(false));
  ExpectKeypad(false);
}

// Under a Wayland compositor the host's state is not followed: the BIOS keeps its own, on from
// power-on, and the Num Lock key reaches it and toggles it.
TEST(NumLockTest, WhereTheHostIsNotFollowedTheNumLockKeyTogglesTheBiosOwn) {
  kiosk_test::PowerOnMachine();
  NumLockFollower follower;
  EXPECT_EQ(follower.Follow(std::nullopt).count, 0);
  ExpectKeypad(true);
  Press(SDL_SCANCODE_NUMLOCKCLEAR);
  EXPECT_EQ(follower.Follow(std::nullopt).count, 0);
  ExpectKeypad(false);
  Press(SDL_SCANCODE_NUMLOCKCLEAR);
  ExpectKeypad(true);
}

}  // namespace
