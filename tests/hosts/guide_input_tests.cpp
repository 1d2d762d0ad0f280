// The guide's switch and controls between a host's keys and touches and the guest: a long
// press switches it and reaches nobody, a short one reaches the guest as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/guide_input.hpp"
#include "pc/host_view.hpp"

namespace {

using hosts::KeyAction;

// Drives a GuideInput with times passed in as arguments, so a hold of seconds costs no real
// waiting. Results are read on two sides: the bytes left in the emulated keyboard controller, and
// the guide's state with what it told the recording voice. TakeKey answers true when the guide
// keeps the key and false when the key is to pass; a false answer queues no bytes itself. The
// controller is shared by the whole process, so the tests that compare its bytes reset it first.
constexpr pc::Nanoseconds kSecond = 1'000'000'000;

class RecordingVoice final : public hosts::Voice {
 public:
  void Say(const std::string& text) override { said.push_back(text); }
  // Kept in the same list as the phrases, so a test can see that silence was the last thing asked
  // for.
  void Hush() override { said.push_back("<hush>"); }
  bool Speaking() const override { return false; }
  void SetRate(int wordsPerMinute) override { rate = wordsPerMinute; }
  void SetVolume(int percent) override { volume = percent; }
  std::vector<std::string> said;
  int rate = 0;
  int volume = 0;
};

// Empties the controller as it reads: each byte must be loaded before ReadData can return it, and
// a second call sees only what was queued since.
std::vector<std::uint8_t> Queued() {
  std::vector<std::uint8_t> bytes;
  while (pc::keyboard_controller::Pending() > 0) {
    pc::keyboard_controller::LoadNextByte();
    bytes.push_back(pc::keyboard_controller::ReadData());
  }
  return bytes;
}

// The code must name a row of the key table, since the lookup gives null for an unknown name and
// the result is dereferenced unchecked.
const hosts::PcKey& Key(std::string_view code) {
  return *hosts::PcKeyForCode(code);
}

// Member order matters: members are built in the order declared, and the guide is built on the
// voice, the input on the guide.
struct Fixture {
  RecordingVoice voice;
  hosts::AudioGuide guide{{}, voice};
  hosts::GuideInput input{guide, *hosts::GuideKeys({})};
};

// A press of key held from 0 to heldFor, with the host's ticks every 100 ms.
bool Hold(Fixture& f, std::string_view code, pc::Nanoseconds heldFor) {
  bool taken = f.input.TakeKey(Key(code), KeyAction::Press, {}, 0);
  for (pc::Nanoseconds t = 0; t < heldFor; t += kSecond / 10) {
    f.input.Tick(t);
    // Repeats start after half a second, as from a key held down. TakeKey stands before the && so
    // that it still runs once taken is false. A hold of 2.1 s ticks last at 2.0 s, so the switch
    // has to come from a tick and not from the release.
    if (t > kSecond / 2) taken = f.input.TakeKey(Key(code), KeyAction::Repeat, {}, t) && taken;
  }
  return f.input.TakeKey(Key(code), KeyAction::Release, {}, heldFor) && taken;
}

TEST(GuideInputTest, ALongPressSwitchesTheGuideAndAShortOneTypesTheKeyAsBefore) {
  pc::keyboard_controller::Reset();
  // The steps share one fixture, so each starts from the state the last one left: the third types
  // Enter with the guide on, and the fourth switches it off. The one-second hold includes repeats,
  // yet only one press and release are typed.
  const struct {
    std::string_view code;
    pc::Nanoseconds heldFor;
    bool onAfter;
    std::vector<std::uint8_t> typed;
  } steps[] = {
      {"NumpadEnter", kSecond / 2, false, {0xE0, 0x1C, 0xE0, 0x9C}},
      {"NumpadEnter", 2 * kSecond + kSecond / 10, true, {}},
      {"Enter", kSecond, true, {0x1C, 0x9C}},
      {"Enter", 3 * kSecond, false, {}},
  };
  Fixture f;
  std::vector<bool> switched;
  f.guide.onSwitch = [&](const events::GuideSwitched& e) { switched.push_back(e.on); };
  for (const auto& step : steps) {
    EXPECT_TRUE(Hold(f, step.code, step.heldFor)) << step.code;
    EXPECT_EQ(f.guide.On(), step.onAfter) << step.code << " " << step.heldFor;
    EXPECT_EQ(Queued(), step.typed) << step.code << " " << step.heldFor;
  }
  // Exactly two entries: the 3 s hold goes on ticking after its switch and must not switch a
  // second time.
  EXPECT_EQ(switched, (std::vector<bool>{true, false}));
  // Said aloud both ways.
  EXPECT_NE(std::find(f.voice.said.begin(), f.voice.said.end(), hosts::guide_phrases::kOn),
            f.voice.said.end());
  EXPECT_EQ(f.voice.said.back(), hosts::guide_phrases::kOff);
}

TEST(GuideInputTest, AGuideKeyWithAModifierOrDuringAnotherPressPassesAsItIs) {
  pc::keyboard_controller::Reset();
  Fixture f;
  // Ctrl+Enter, and Enter while the keypad's is held, reach the guest at once.
  EXPECT_FALSE(f.input.TakeKey(Key("Enter"), KeyAction::Press, {.ctrl = true}, 0));
  EXPECT_FALSE(f.input.TakeKey(Key("Enter"), KeyAction::Release, {.ctrl = true}, 0));
  EXPECT_TRUE(f.input.TakeKey(Key("NumpadEnter"), KeyAction::Press, {}, 0));
  EXPECT_FALSE(f.input.TakeKey(Key("Enter"), KeyAction::Press, {}, kSecond));
  EXPECT_FALSE(f.input.TakeKey(Key("Enter"), KeyAction::Release, {}, kSecond));
  // The held key let go with Shift now down is still the short press it began as.
  EXPECT_TRUE(f.input.TakeKey(Key("NumpadEnter"), KeyAction::Release, {.shift = true}, kSecond));
  // Only the keypad key's bytes are here: both Enter presses were answered false and left to the
  // caller. The release with Shift adds no shift bytes.
  EXPECT_EQ(Queued(), (std::vector<std::uint8_t>{0xE0, 0x1C, 0xE0, 0x9C}));
  // A press already released must not go on counting towards the switch.
  f.input.Tick(10 * kSecond);
  EXPECT_FALSE(f.guide.On());
}

TEST(GuideInputTest, ATouchHeldTwoSecondsSwitchesAndAShortOneIsATap) {
  Fixture f;
  f.input.TouchDown(0);
  EXPECT_TRUE(f.input.TouchUp(kSecond));
  EXPECT_FALSE(f.guide.On());
  f.input.TouchDown(10 * kSecond);
  // Down at 10 s and ticked at 12 s is exactly two seconds, so the limit itself counts as long.
  f.input.Tick(12 * kSecond);
  EXPECT_TRUE(f.guide.On());  // at two seconds, while still held
  // The touch was used up by the switch, so letting go is no tap.
  EXPECT_FALSE(f.input.TouchUp(13 * kSecond));
}

TEST(GuideInputTest, TheControlsAreTheGuidesOnlyWhileItIsOnAndOtherKeysPass) {
  pc::keyboard_controller::Reset();
  Fixture f;
  for (const std::string_view code : {"NumpadMultiply", "NumpadAdd", "Digit1", "Escape"}) {
    EXPECT_FALSE(f.input.TakeKey(Key(code), KeyAction::Press, {}, 0)) << code;
  }
  f.guide.StartOn();
  // Taken after the guide starts, so the comparison shows the key's effect alone.
  const int volume = f.voice.volume;
  EXPECT_TRUE(f.input.TakeKey(Key("NumpadSubtract"), KeyAction::Press, {}, 0));
  EXPECT_LT(f.voice.volume, volume);
  const int rate = f.voice.rate;
  EXPECT_TRUE(f.input.TakeKey(Key("NumpadDecimal"), KeyAction::Press, {}, 0));
  EXPECT_GT(f.voice.rate, rate);
  EXPECT_TRUE(f.input.TakeKey(Key("NumpadDivide"), KeyAction::Press, {}, 0));
  EXPECT_EQ(f.voice.said.back(), "<hush>");
  // Keys that are no controls still pass with the guide on, the keypad's 1 among them.
  for (const std::string_view code : {"Digit1", "Numpad1", "Escape", "Space"}) {
    EXPECT_FALSE(f.input.TakeKey(Key(code), KeyAction::Press, {}, 0)) << code;
  }
  // Neither the keys taken as controls nor those passed on leave a byte in the controller.
  EXPECT_EQ(Queued(), std::vector<std::uint8_t>{});
}

}  // namespace
