// The eight panel styles that set-up fills, and the start-up state the presentation leaves.
#include <gtest/gtest.h>

#include "kiosk/display/panel.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "kiosk/presentation/presentation_fixture.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/snowfall.hpp"

namespace {

using presentation_test::PresentationTest;

// One expected row. style is the index into PanelStyles, and the other fields are compared one by
// one with the entry found there, so the order of the rows in kStyles does not matter.
struct StyleRow {
  int style;
  std::uint8_t light, groove, dark, shadow, fill, flags;
};

constexpr StyleRow kStyles[] = {
    {1, 9, 1, 8, 0, 1, 0x22},    {2, 8, 1, 9, 0, 14, 0x13},  {3, 11, 0, 0, 0, 3, 0x22},
    {4, 15, 7, 8, 0, 7, 0x33},   {5, 13, 0, 0, 0, 5, 0x22},  {6, 15, 7, 8, 0, 55, 0x22},
    {7, 15, 8, 8, 0, 100, 0x22}, {8, 15, 8, 8, 0, 80, 0x12},
};

// The presentation's own set-up fills the table, so Start has to run before the first lookup. The
// checks do not stop at a mismatch, and the style number in each message tells which row differs.
TEST_F(PresentationTest, SetUpFillsTheEightPanelStylesAndTheTextScale) {
  Start();
  for (const StyleRow& row : kStyles) {
    const display::PanelStyle& s = presentation::PanelStyles[row.style];
    EXPECT_EQ(s.light, row.light) << "style " << row.style << " light";
    EXPECT_EQ(s.groove, row.groove) << "style " << row.style << " groove";
    EXPECT_EQ(s.dark, row.dark) << "style " << row.style << " dark";
    EXPECT_EQ(s.shadow, row.shadow) << "style " << row.style << " shadow";
    EXPECT_EQ(s.fill, row.fill) << "style " << row.style << " fill";
    EXPECT_EQ(s.flags, row.flags) << "style " << row.style << " flags";
  }
  // The snow's erase colour is the snow box's face.
  EXPECT_EQ(presentation::PanelStyles[5].fill, presentation::SnowEraseColour);
  EXPECT_EQ(hangul::TextStyle.scaleX, 2);
  EXPECT_EQ(hangul::TextStyle.scaleY, 2);
  // Non-null pointers show that set-up has made these flakes on the heap, which is why the
  // fixture's TearDown releases them.
  for (const presentation::Flake* flake : presentation::SmallFlakes) ASSERT_NE(flake, nullptr);
  for (const presentation::Flake* flake : presentation::LargeFlakes) ASSERT_NE(flake, nullptr);
}

}  // namespace
