/*
 * Checks how colours move between the DAC, WorkingPalette and SavedPalette. SavePalette fills both
 * copies from the DAC, FadeStep moves the working copy by one level and loads it into the DAC, and
 * RestorePalette brings the saved colours back to both. The cases therefore set the DAC first,
 * then save, then fade. The last two tests run with graphicsActive 0, where writing or reading a
 * whole palette and SetColour do nothing while the other calls still act.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "display_fixture.hpp"
#include "kiosk/display/palette.hpp"
#include "pc/chips/dac.hpp"
#include "support/dac_registers.hpp"

namespace {

using display::Palette;
using display_test::StartMode;
namespace dac = pc::dac;

using Rgb = std::array<int, 3>;

// Reads the DAC's own bytes, three to an entry (entry 42 starts at byte 126), past the display
// routines and their masking.
Rgb DacEntry(int index) {
  const auto& c = dac::Colours();
  return {c[index * 3], c[index * 3 + 1], c[index * 3 + 2]};
}

Rgb Entry(const Palette& palette, int index) {
  return {palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2]};
}

std::string Name(int index) {
  return "palette entry " + std::to_string(index);
}

// Every test gets a newly powered machine in mode row 4, so no palette or DAC change carries over.
class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override { StartMode(4); }
};

TEST_F(PaletteTest, ElevenStepsDownAndUpThenRestoreTheSavedEntry) {
  display::SetDacEntry(42, 5, 20, 63);
  display::SavePalette();
  for (int i = 0; i < 11; ++i) display::FadeStep(-1);
  // 5 reaches 0 after five steps and stays there, 20 - 11 = 9 and 63 - 11 = 52. On the way up the
  // level that reached 0 remains there, so only a restore brings the 5 back.
  EXPECT_EQ(Entry(display::WorkingPalette, 42), (Rgb{0, 9, 52}));
  EXPECT_EQ(DacEntry(42), (Rgb{0, 9, 52}));
  for (int i = 0; i < 11; ++i) display::FadeStep(+1);
  EXPECT_EQ(Entry(display::WorkingPalette, 42), (Rgb{0, 20, 63})) << "red at 0 never rises";
  EXPECT_EQ(DacEntry(42), (Rgb{0, 20, 63}));
  EXPECT_EQ(Entry(display::SavedPalette, 42), (Rgb{5, 20, 63})) << "fades leave the saved copy";
  display::RestorePalette();
  EXPECT_EQ(Entry(display::WorkingPalette, 42), (Rgb{5, 20, 63}));
  EXPECT_EQ(DacEntry(42), (Rgb{5, 20, 63}));
  EXPECT_EQ(display::WorkingPalette, display::SavedPalette);
}

TEST_F(PaletteTest, SixtyThreeStepsDownReachBlackFromAnyPalette) {
  std::mt19937 random(1234);
  for (int i = 0; i < 256; ++i) {
    // The third level is 63 in every entry, so the palette can't be black before step 63, whatever
    // the random levels are.
    display::SetDacEntry(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(random() % 64),
                         static_cast<std::uint8_t>(random() % 64), 63);
  }
  display::SavePalette();
  const Palette saved = display::SavedPalette;
  // Step 64 shows that black stays black instead of wrapping round.
  for (int step = 1; step <= 64; ++step) {
    display::FadeStep(-1);
    bool black = true;
    for (const std::uint8_t level : display::WorkingPalette) black = black && level == 0;
    EXPECT_EQ(black, step >= 63) << "after " << step << " steps";
  }
  for (int i = 0; i < 256; ++i) ASSERT_EQ(DacEntry(i), (Rgb{0, 0, 0})) << Name(i);
  EXPECT_EQ(display::SavedPalette, saved);
}

struct FadeCase {
  int level;
  int delta;
  int result;
};

TEST_F(PaletteTest, EachComponentStopsAt0And63) {
  const FadeCase cases[] = {
      {62, +1, 63}, {63, +1, 63}, {63, -1, 62}, {1, -1, 0},
      {0, -1, 0},   {0, +1, 0},   {30, +1, 31}, {30, -1, 29},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", delta " + std::to_string(c.delta));
    const auto level = static_cast<std::uint8_t>(c.level);
    display::SetDacEntry(9, level, level, level);
    // The fade works on the working copy, so each case must save its new level before stepping.
    display::SavePalette();
    display::FadeStep(static_cast<std::int8_t>(c.delta));
    EXPECT_EQ(Entry(display::WorkingPalette, 9), (Rgb{c.result, c.result, c.result}));
    EXPECT_EQ(DacEntry(9), (Rgb{c.result, c.result, c.result}));
  }
}

TEST_F(PaletteTest, AFadeBeforeAnySaveTurnsEveryEntryBlack) {
  // Makes sure there is a colour to lose. The step up then leaves the empty working copy at 0 and
  // loads it over the whole DAC.
  ASSERT_NE(DacEntry(15), (Rgb{0, 0, 0}));
  display::FadeStep(+1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(DacEntry(i), (Rgb{0, 0, 0})) << Name(i);
}

TEST_F(PaletteTest, SaveCopiesTheWholeDacIntoBothCopies) {
  display::SavePalette();
  EXPECT_EQ(display::WorkingPalette, dac::DefaultPalette());
  EXPECT_EQ(display::SavedPalette, dac::DefaultPalette());
  display::ResetPalettes();
  for (const std::uint8_t level : display::WorkingPalette) ASSERT_EQ(level, 0);
  for (const std::uint8_t level : display::SavedPalette) ASSERT_EQ(level, 0);
}

TEST_F(PaletteTest, GetDacEntryMasksToSixBitsAndReadPaletteDoesNot) {
  kiosk_test::SetDacRegister(7, 0xFF, 0x85, 0x40);
  std::uint8_t r = 0, g = 0, b = 0;
  display::GetDacEntry(7, r, g, b);
  // Only the low six bits count: 0xFF gives 63, 0x85 gives 5 and 0x40 gives 0.
  EXPECT_EQ((Rgb{r, g, b}), (Rgb{63, 5, 0}));
  display::SavePalette();
  EXPECT_EQ(Entry(display::SavedPalette, 7), (Rgb{63, 5, 0}));
  // Set again so that the raw read doesn't depend on what the save did to the registers.
  kiosk_test::SetDacRegister(7, 0xFF, 0x85, 0x40);
  Palette read{};
  display::ReadPalette(read);
  EXPECT_EQ(Entry(read, 7), (Rgb{0xFF, 0x85, 0x40}));
  EXPECT_EQ(Entry(read, 15), (Rgb{63, 63, 63}));
}

TEST_F(PaletteTest, WritesGoToTheDacUnchanged) {
  Palette palette;
  // Neighbouring bytes differ (11, 48, 85 and so on) and many exceed 63, so a shifted or masked
  // write would show.
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<std::uint8_t>(i * 37 + 11);
  display::WritePalette(palette);
  EXPECT_EQ(dac::Colours(), palette);
  Palette read{};
  display::ReadPalette(read);
  EXPECT_EQ(read, palette);
  display::SetColour(200, 0xC1, 2, 3);
  EXPECT_EQ(DacEntry(200), (Rgb{0xC1, 2, 3}));
  display::SetDacEntry(255, 0x80, 0x41, 63);
  EXPECT_EQ(DacEntry(255), (Rgb{0x80, 0x41, 63}));
  EXPECT_EQ(DacEntry(254), Entry(palette, 254)) << "neighbouring entries stay";
}

// With graphicsActive 0, only the operations that reach the DAC in any mode act.
void ExpectOnlyTheAnyModeGroupActs() {
  const dac::Registers before = dac::Colours();
  Palette other;
  other.fill(17);
  display::WritePalette(other);
  display::SetColour(3, 1, 2, 3);
  EXPECT_EQ(dac::Colours(), before) << "WritePalette or SetColour acted";
  Palette buffer;
  // 99 marks the buffer, so any byte that ReadPalette stored would be noticed.
  buffer.fill(99);
  display::ReadPalette(buffer);
  for (const std::uint8_t level : buffer) ASSERT_EQ(level, 99) << "ReadPalette filled the buffer";

  display::SetDacEntry(3, 10, 20, 30);
  EXPECT_EQ(DacEntry(3), (Rgb{10, 20, 30}));
  // The save must follow the single entry's write: the fade then gives 9, 19, 29 and the restore
  // returns 10, 20, 30.
  display::SavePalette();
  EXPECT_EQ(Entry(display::SavedPalette, 3), (Rgb{10, 20, 30}));
  display::FadeStep(-1);
  EXPECT_EQ(DacEntry(3), (Rgb{9, 19, 29}));
  display::RestorePalette();
  EXPECT_EQ(DacEntry(3), (Rgb{10, 20, 30}));
}

TEST(PaletteTextModeTest, InTextModeOnlySingleEntriesSavesRestoresAndFadesAct) {
  StartMode(4);
  // Goes to text mode from a working graphics mode, unlike the next test, where graphics never
  // start.
  display::SelectMode(0);
  ASSERT_EQ(display::VideoState.graphicsActive, 0);
  ExpectOnlyTheAnyModeGroupActs();
}

TEST(PaletteTextModeTest, WithoutVbeOnlySingleEntriesSavesRestoresAndFadesAct) {
  hosts::HeadlessOptions noVbe;
  // The option is read at power-on, so it has to be set before StartMode.
  noVbe.vesa = false;
  StartMode(4, noVbe);
  ASSERT_EQ(display::VideoState.graphicsActive, 0);
  ExpectOnlyTheAnyModeGroupActs();
}

}  // namespace
