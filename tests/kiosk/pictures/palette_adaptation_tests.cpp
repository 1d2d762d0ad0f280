// Gray levels and the remap of a picture's colours onto the current palette, with the new
// entries that colours without a near match may take.
#include <gtest/gtest.h>

#include "kiosk/display/palette.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/pictures/palette_adaptation.hpp"
#include "picture_fixture.hpp"

namespace {

using display::Palette;
using pictures::GrayPalette;
using pictures::RemapPalette;
using pictures::remapTable;
using pictures_test::Bytes;
using pictures_test::PictureTest;

struct Rgb {
  std::uint8_t red, green, blue;
};

// Entry n lies at bytes 3n to 3n + 2, so entry 250 begins at byte 750. The entry is not checked
// and must be 0 to 255.
void Put(Palette& palette, int entry, Rgb c) {
  palette[entry * 3] = c.red;
  palette[entry * 3 + 1] = c.green;
  palette[entry * 3 + 2] = c.blue;
}

Palette Filled(Rgb c) {
  Palette palette{};
  for (int e = 0; e < 256; ++e) Put(palette, e, c);
  return palette;
}

Bytes Entry(const Palette& palette, int entry) {
  return {palette[entry * 3], palette[entry * 3 + 1], palette[entry * 3 + 2]};
}

TEST(GrayPaletteTest, EachEntryBecomesTheWholeQuotientOfItsSumByThree) {
  struct Case {
    Rgb in;
    std::uint8_t gray;
  };
  // The division drops the remainder: 10 + 20 + 31 = 61 gives 20, 63 + 0 + 2 = 65 gives 21, and 1
  // + 1 + 0 = 2 gives 0.
  const Case cases[] = {
      {{63, 63, 63}, 63}, {{10, 20, 31}, 20}, {{1, 1, 0}, 0}, {{0, 0, 0}, 0}, {{63, 0, 2}, 21}};
  Palette source{};
  for (int e = 0; e < 5; ++e) Put(source, e, cases[e].in);
  const Palette original = source;
  Palette destination{};
  GrayPalette(destination, source);
  EXPECT_EQ(source, original) << "the source is only read";
  // Source and destination are the same palette here, so an entry's sum must be complete before
  // its first component is overwritten.
  GrayPalette(source, source);
  for (int e = 0; e < 5; ++e) {
    const Bytes want(3, cases[e].gray);
    EXPECT_EQ(Entry(destination, e), want) << "entry " << e;
    EXPECT_EQ(Entry(source, e), want) << "entry " << e << " in place";
  }
}

// On a machine in mode 4, so that new entries can reach the DAC.
using RemapPaletteTest = PictureTest;

// For (20, 20, 20) the black entries 0 to 2 are 20 away and entry 3 is 2 away, which is near
// enough to end the search before entry 10 is looked at.
TEST_F(RemapPaletteTest, TheSearchStopsAtTheFirstCandidateWithin4) {
  Palette current = Filled({63, 0, 63});
  Put(current, 0, {0, 0, 0});
  Put(current, 1, {0, 0, 0});
  Put(current, 2, {0, 0, 0});
  Put(current, 3, {22, 22, 22});
  Put(current, 10, {20, 20, 20});
  // Only entry 0 changes in the copy, so picture colour 10 is still (20, 20, 20) and must give the
  // same answer as colour 0.
  Palette picture = current;
  Put(picture, 0, {20, 20, 20});
  RemapPalette(picture, current, remapTable);
  EXPECT_EQ(remapTable[0], 3) << "(20, 20, 20) stops at entry 3, not at the exact entry 10";
  EXPECT_EQ(remapTable[10], 3) << "a palette equal to the current one need not map i to i";
  EXPECT_EQ(remapTable[5], 4) << "(63, 0, 63) first appears at entry 4";
  EXPECT_EQ(remapTable[1], 0);
}

TEST_F(RemapPaletteTest, AtNextFreeColour255NothingIsTakenAndTheDacIsNeverWritten) {
  // Switched on so that an unchanged DAC shows that no entry was taken, not merely that writing
  // was off. nextFreeColour is left as SetUp leaves it.
  pictures::setNewColours = 1;
  Palette current = Filled({0, 0, 0});
  const Palette before = current;
  Palette picture{};
  for (int e = 0; e < 256; ++e) Put(picture, e, {63, static_cast<std::uint8_t>(e % 64), 40});
  const Bytes dacBefore = DacBytes();
  RemapPalette(picture, current, remapTable);
  EXPECT_EQ(pictures::nextFreeColour, 255);
  EXPECT_EQ(current, before);
  EXPECT_EQ(DacBytes(), dacBefore);
  // All 256 current entries are black and equally far from any picture colour, so the first of
  // them, entry 0, stays the best.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(remapTable[i], 0) << "picture colour " << i;
}

TEST_F(RemapPaletteTest, From250FiveColoursGetEntriesInPictureOrder) {
  for (const std::uint8_t setNew : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << "setNewColours " << int{setNew});
    // Selecting the mode again gives both passes the same DAC to start from, as the pass with
    // setNewColours 1 writes to it.
    display::SelectMode(4);
    pictures::setNewColours = setNew;
    pictures::nextFreeColour = 250;
    Palette current = Filled({0, 0, 0});
    Palette picture = Filled({0, 0, 0});
    // Seven colours without a near match, at picture indices 3, 5, ..., 15.
    for (int k = 0; k < 7; ++k) {
      // The reds are 20, 26, 32, 38, 44, 50 and 56. Steps of 6 are just too wide for a colour to
      // share the entry taken by the one before it, so each of them asks for a new entry.
      Put(picture, 3 + 2 * k, {static_cast<std::uint8_t>(20 + 6 * k), 63, 30});
    }
    const Bytes dacBefore = DacBytes();
    RemapPalette(picture, current, remapTable);
    const Bytes dacAfter = DacBytes();
    EXPECT_EQ(pictures::nextFreeColour, 255);
    for (int k = 0; k < 5; ++k) {
      const int i = 3 + 2 * k;
      const int n = 250 + k;
      EXPECT_EQ(remapTable[i], n) << "picture colour " << i;
      EXPECT_EQ(Entry(current, n), Entry(picture, i)) << "entry " << n;
      const Bytes dac(dacAfter.begin() + n * 3, dacAfter.begin() + n * 3 + 3);
      const Bytes old(dacBefore.begin() + n * 3, dacBefore.begin() + n * 3 + 3);
      // A taken entry goes into current in both passes; setNewColours decides only whether it also
      // reaches the DAC during the call.
      EXPECT_EQ(dac, setNew == 1 ? Entry(picture, i) : old) << "DAC entry " << n;
    }
    if (setNew == 0) {
      EXPECT_EQ(dacAfter, dacBefore);
    }
    // The sixth and seventh keep their nearest entry by average: (56, 63, 30) and
    // (50, 63, 30) are nearest to entry 254's (44, 63, 30).
    EXPECT_EQ(remapTable[13], 254);
    // Against (44, 63, 30) the differences are 12, 0, 0, an average of 4; the next best, entry 253
    // with red 38, gives 18, 0, 0 and an average of 6.
    EXPECT_EQ(remapTable[15], 254);
    EXPECT_EQ(Entry(current, 255), Bytes({0, 0, 0})) << "entry 255 is never taken";
  }
}

// Colour 0 takes entry 250, colour 1 then finds it exactly, and colour 2 differs from it by 1, 2
// and 0. One entry serves all three, so nextFreeColour moves by one.
TEST_F(RemapPaletteTest, ATakenEntryIsACandidateForLaterColours) {
  pictures::nextFreeColour = 250;
  Palette current = Filled({0, 0, 0});
  Palette picture = Filled({0, 0, 0});
  Put(picture, 0, {30, 30, 30});
  Put(picture, 1, {30, 30, 30});
  Put(picture, 2, {31, 32, 30});
  RemapPalette(picture, current, remapTable);
  EXPECT_EQ(remapTable[0], 250);
  EXPECT_EQ(remapTable[1], 250);
  EXPECT_EQ(remapTable[2], 250);
  EXPECT_EQ(pictures::nextFreeColour, 251);
}

TEST_F(RemapPaletteTest, AMatchAtOrAboveNextFreeColourKeepsItsEntryWhenThatIsTakenLater) {
  pictures::nextFreeColour = 251;
  Palette current = Filled({63, 0, 0});
  Put(current, 251, {40, 40, 40});
  Palette picture = Filled({63, 0, 0});
  Put(picture, 0, {40, 40, 40});
  Put(picture, 1, {0, 63, 0});
  RemapPalette(picture, current, remapTable);
  // The table entry written for colour 0 is not revisited when colour 1 overwrites palette entry
  // 251, so both indices now show (0, 63, 0).
  EXPECT_EQ(remapTable[0], 251);
  EXPECT_EQ(remapTable[1], 251) << "(0, 63, 0) takes entry 251 for itself";
  EXPECT_EQ(Entry(current, 251), Bytes({0, 63, 0}));
  EXPECT_EQ(pictures::nextFreeColour, 252);
}

TEST_F(RemapPaletteTest, ADifferenceOfExactly5IsUsedAndOnlyASmallerAverageReplacesTheBest) {
  pictures::nextFreeColour = 250;
  // Differences are averaged in whole numbers: 5 / 3 and 4 / 3 are both 1. Entry 100 therefore
  // does not replace entry 0, although it alone is within 4.
  Palette current = Filled({0, 63, 0});
  Put(current, 0, {30, 25, 25});    // differences 5, 0, 0: average 1
  Put(current, 100, {25, 25, 29});  // within 4, but the same average comes later
  Palette picture = Filled({0, 63, 0});
  Put(picture, 0, {25, 25, 25});
  RemapPalette(picture, current, remapTable);
  EXPECT_EQ(remapTable[0], 0);
  EXPECT_EQ(pictures::nextFreeColour, 250) << "a largest difference of 5 asks for no entry";

  Put(current, 0, {31, 25, 25});  // a difference of 6 and nothing nearer: a new entry
  // Entry 100 goes back to the filler colour; left at (25, 25, 29) it would be within 4 and no new
  // entry would be needed.
  Put(current, 100, {0, 63, 0});
  RemapPalette(picture, current, remapTable);
  EXPECT_EQ(remapTable[0], 250);
}

TEST_F(RemapPaletteTest, EveryCallRewritesTheWholeTable) {
  // The value 99 cannot come from this call, where entry 0 matches every colour exactly, so any 99
  // left over marks an index that was not written.
  remapTable.fill(99);
  const Palette current = Filled({10, 10, 10});
  Palette copy = current;
  RemapPalette(current, copy, remapTable);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(remapTable[i], 0) << "picture colour " << i;
}

}  // namespace
