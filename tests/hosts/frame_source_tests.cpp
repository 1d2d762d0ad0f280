// The frame source every host looks through: the monitor's size (640 x 480 of black for a
// screen with no picture), the rows written since the last look, and the DAC's changes.
#include <gtest/gtest.h>

#include <cstdint>

#include "hosts/common/frame_source.hpp"
#include "pc/bios/video_bios.hpp"
#include "support/dac_registers.hpp"
#include "support/test_machine.hpp"

namespace {

namespace vb = pc::video_bios;

void Int10(std::uint16_t ax, std::uint16_t bx = 0) {
  pc::Registers r;
  r.ax = ax;
  r.bx = bx;
  vb::Int10(r);
}

TEST(FrameSourceTest, ReportsTheShapeTheRowsWrittenAndTheColoursSinceTheLastLook) {
  kiosk_test::PowerOnMachine();
  hosts::FrameSource source;
  // Text mode after power-on: no picture, the text screen's black.
  hosts::FrameLook look = source.Look();
  EXPECT_FALSE(look.picture);
  EXPECT_EQ(look.width, 640);
  EXPECT_EQ(look.height, 480);
  EXPECT_TRUE(look.shapeChanged);
  EXPECT_FALSE(source.Look().shapeChanged) << "nothing changed since the first look";

  Int10(0x4F02, 0x103);  // 800 x 600
  look = source.Look();
  EXPECT_TRUE(look.picture);
  EXPECT_EQ(look.width, 800);
  EXPECT_EQ(look.height, 600);
  EXPECT_TRUE(look.shapeChanged && look.modeChanged && look.AllRows());

  look = source.Look();
  EXPECT_FALSE(look.shapeChanged || look.modeChanged || look.AllRows());
  EXPECT_EQ(look.area.rows, 0);

  // A write in row 3, columns 10..13: marked by blocks of display memory, so that row and
  // perhaps its neighbours, not every row.
  const std::uint8_t bytes[4] = {1, 2, 3, 4};
  pc::window::Copy(3 * 800 + 10, bytes, 4);
  look = source.Look();
  EXPECT_FALSE(look.AllRows());
  EXPECT_GE(look.area.rows, 1);
  EXPECT_LE(look.area.rows, 3);
  EXPECT_LE(look.area.firstColumn, 10);
  EXPECT_GE(look.area.endColumn, 14);
  EXPECT_NE(look.changedRows[3], 0);
  for (int y = 5; y < 600; ++y) EXPECT_EQ(look.changedRows[y], 0) << "row " << y;
  EXPECT_EQ(source.Look().area.rows, 0) << "taken by the look before";

  // A new colour: every row.
  kiosk_test::SetDacRegister(7, 1, 2, 3);
  look = source.Look();
  EXPECT_TRUE(look.coloursChanged && look.AllRows());
  EXPECT_FALSE(source.Look().coloursChanged);

  // Blanked: no picture, the text screen's size, no rows.
  Int10(0x1201, 0x0036);
  pc::window::Copy(0, bytes, 4);
  look = source.Look();
  EXPECT_FALSE(look.picture);
  EXPECT_EQ(look.width, 640);
  EXPECT_EQ(look.height, 480);
  EXPECT_TRUE(look.shapeChanged && look.modeChanged);
  EXPECT_EQ(look.area.rows, 0);

  // Forgotten: the next look is a first one.
  source.Forget();
  EXPECT_TRUE(source.Look().shapeChanged);
}

TEST(FrameSourceTest, ATextScreenAndABlankedOneHaveTheSameShape) {
  kiosk_test::PowerOnMachine();
  hosts::FrameSource source;
  source.Look();
  Int10(0x4F02, 0x101);
  Int10(0x1201, 0x0036);  // 640 x 480, blanked: the same black as text mode
  const hosts::FrameLook look = source.Look();
  EXPECT_FALSE(look.picture);
  EXPECT_FALSE(look.shapeChanged);
  EXPECT_TRUE(look.modeChanged);
}

}  // namespace
