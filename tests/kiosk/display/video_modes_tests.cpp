/*
 * Checks what the display module does to a simulated video BIOS when modes are selected, banks set
 * and pixels drawn. Tests that need a screen power on a headless machine, reset the video state
 * and detect VESA, then pick a mode by its row in the mode table. Results are read from two sides:
 * the module's own VideoState, and the BIOS's window counter, window bank, current screen and
 * display memory.
 */
#include <gtest/gtest.h>

#include "kiosk/display/video_modes.hpp"
#include "pc/bios/video_bios.hpp"
#include "support/test_machine.hpp"

namespace {

namespace vb = pc::video_bios;

// The VESA choice goes in at power-on, so detection has to come last.
void StartDisplay(bool vesa = true) {
  hosts::HeadlessOptions options;
  options.vesa = vesa;
  kiosk_test::PowerOnMachine(options);
  display::ResetVideoState();
  display::DetectVesa();
}

TEST(VideoModesTest, BankCountsCoverEachModesPixels) {
  for (std::size_t i = 2; i <= 6; ++i) {
    const display::ModeEntry& row = display::ModeTable[i];
    // A partly used last bank counts as a whole one: 640 x 480 is 307200 bytes, about 4.69 banks
    // of 65536, so the row must say 5.
    const std::uint32_t bytes = static_cast<std::uint32_t>(row.width) * row.height;
    EXPECT_EQ(row.bankCount, (bytes + 65535) / 65536) << "row " << i;
  }
  EXPECT_EQ(display::ModeTable[7].bankCount, 0);
}

TEST(VideoModesTest, PutPixelFindsBankAndOffset) {
  StartDisplay();
  display::SelectMode(4);
  struct Case {
    std::int16_t x, y;
    std::uint32_t bank, offset;
  };
  // At 640 bytes a row, y 102 starts at 65280, so x 255 is the last byte of bank 0 and x 256 the
  // first of bank 1.
  const Case cases[] = {
      {255, 102, 0, 0xFFFF}, {256, 102, 1, 0x0000}, {639, 479, 4, 0xAFFF}, {0, 0, 0, 0}};
  std::uint8_t colour = 1;
  for (const Case& c : cases) {
    const std::uint64_t moves = vb::WindowMoves();
    display::PutPixel(c.x, c.y, colour);
    EXPECT_EQ(vb::WindowMoves(), moves + 1) << "one window move per pixel";
    EXPECT_EQ(vb::WindowBank(), c.bank) << "(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(vb::DisplayMemory()[c.bank * 65536 + c.offset], colour)
        << "(" << c.x << ", " << c.y << ") at bank " << c.bank << " offset " << c.offset;
    ++colour;
  }
}

TEST(VideoModesTest, PutPixelOutsideTheModeWritesNothing) {
  StartDisplay();
  display::SelectMode(4);
  const std::uint64_t moves = vb::WindowMoves();
  // 640 and 480 are one past the last column and row; the last pair holds the extremes of a 16-bit
  // coordinate.
  const std::int16_t outside[][2] = {{640, 0}, {-1, 0}, {0, 480}, {0, -1}, {-32768, 32767}};
  for (const auto& p : outside) display::PutPixel(p[0], p[1], 9);
  EXPECT_EQ(vb::WindowMoves(), moves);
  for (std::uint32_t i = 0; i < 5 * 65536; ++i) ASSERT_EQ(vb::DisplayMemory()[i], 0) << i;
}

TEST(VideoModesTest, TextModeAfterTheGraphicsModeGoesThroughTheStandardBiosCall) {
  StartDisplay();
  display::SelectMode(4);
  EXPECT_EQ(display::VideoState.graphicsActive, 1);
  EXPECT_EQ(display::VideoState.bankCount, 5);
  EXPECT_EQ(vb::CurrentScreen().mode, 0x101);
  display::SelectMode(0);
  EXPECT_EQ(display::VideoState.graphicsActive, 0);
  EXPECT_EQ(display::VideoState.width, 0);
  EXPECT_FALSE(vb::CurrentScreen().graphics);
  EXPECT_EQ(vb::CurrentScreen().mode, 3);
  const std::uint64_t moves = vb::WindowMoves();
  // (0, 0) lies inside any mode that has a size, so a stale width or flag would show here.
  display::PutPixel(0, 0, 15);
  EXPECT_EQ(vb::WindowMoves(), moves);
  EXPECT_EQ(vb::DisplayMemory()[0], 0);
}

TEST(VideoModesTest, WithoutVbeSelectModeChangesNothing) {
  StartDisplay(false);
  EXPECT_EQ(display::VideoState.vesaPresent, 0);
  display::SelectMode(4);
  EXPECT_EQ(display::VideoState.graphicsActive, 0);
  EXPECT_EQ(display::VideoState.width, 0);
  EXPECT_EQ(display::VideoState.modeIndex, 0);
  EXPECT_FALSE(vb::CurrentScreen().graphics);
  display::PutPixel(10, 10, 15);
  // The byte this pixel would land on in a mode 640 wide.
  EXPECT_EQ(vb::DisplayMemory()[10 * 640 + 10], 0);
}

TEST(VideoModesTest, EveryGraphicsRowIsSetThroughVbeAndAnUnansweredSetStillCounts) {
  StartDisplay();
  display::SelectMode(2);  // 2Dh lies below the VBE range and goes through 4F02h all the same
  EXPECT_EQ(vb::CurrentScreen().width, 640);
  EXPECT_EQ(vb::CurrentScreen().height, 350);
  // Window positions past display memory are refused; the window stays where it was.
  display::SelectMode(7);
  EXPECT_EQ(display::VideoState.graphicsActive, 1);
  display::SetBank(3);
  display::SetBank(200);
  EXPECT_EQ(vb::WindowBank(), 3u);
}

}  // namespace
