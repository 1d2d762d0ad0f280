// Draws every panel look on one screen and saves it as a PNG for a person to look at; the
// file is read back with netpbm's decoder to make sure it shows what the screen showed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display_fixture.hpp"
#include "hosts/common/frame.hpp"
#include "hosts/common/png_writer.hpp"
#include "kiosk/display/panel.hpp"
#include "kiosk/display/raster.hpp"
#include "pc/chips/dac.hpp"

namespace {

using display::PanelStyle;

struct Look {
  int x1, y1, x2, y2;
  PanelStyle style;
};

// Colours of the mode's default palette: 7 light gray, 8 dark gray, 15 white, 1 blue,
// 0 black, 3 cyan, 14 yellow.
const Look kLooks[] = {
    {20, 20, 200, 80, {15, 7, 8, 0, 7, 0x20}},       // plain thin raised
    {220, 20, 400, 80, {15, 7, 8, 0, 7, 0x10}},      // plain thin sunken
    {420, 20, 620, 80, {15, 7, 8, 0, 7, 0x22}},      // plain thick raised
    {20, 100, 200, 160, {15, 7, 8, 0, 7, 0x12}},     // plain thick sunken
    {220, 100, 400, 160, {15, 7, 8, 0, 7, 0x30}},    // framed thin
    {420, 100, 620, 160, {15, 7, 8, 0, 7, 0x32}},    // framed thick
    {20, 180, 200, 240, {15, 7, 8, 0, 7, 0x21}},     // thin raised with shadow
    {220, 180, 400, 240, {9, 1, 8, 0, 14, 0x13}},    // thick sunken with shadow
    {420, 180, 620, 240, {15, 7, 8, 0, 7, 0x33}},    // framed thick with shadow
    {20, 260, 200, 320, {9, 1, 8, 0, 1, 0x22}},      // thick raised, groove as fill
    {220, 260, 400, 320, {11, 0, 0, 0, 3, 0x22}},    // thick raised, groove differs
    {420, 260, 620, 320, {15, 8, 8, 0, 100, 0x22}},  // the warm-boot look
    {20, 340, 84, 388, {0, 0, 0, 0, 0, 0}},          // a wipe tile
    {-30, 400, 120, 500, {15, 7, 8, 0, 7, 0x33}},    // framed, partly off screen
};

// Runs pngtopnm on path and returns its pixels as 0x00RRGGBB; empty when it fails.
std::vector<std::uint32_t> DecodeWithNetpbm(const std::string& path, int& width, int& height) {
  std::vector<std::uint32_t> pixels;
  std::FILE* pipe = popen(("pngtopnm '" + path + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return pixels;
  int maxval = 0;
  if (std::fscanf(pipe, "P6 %d %d %d", &width, &height, &maxval) == 3 && maxval == 255 &&
      std::fgetc(pipe) != EOF) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    if (std::fread(rgb.data(), 1, rgb.size(), pipe) == rgb.size()) {
      for (std::size_t i = 0; i < rgb.size(); i += 3) {
        pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
      }
    }
  }
  pclose(pipe);
  return pixels;
}

TEST(PanelLooksPictureTest, SavesAScreenOfEveryLookAsPng) {
  display_test::StartMode(4);
  display::ClearScreen(22);  // a middle gray from the default palette's gray ramp
  for (const Look& look : kLooks) {
    display::DrawPanel(static_cast<std::int16_t>(look.x1), static_cast<std::int16_t>(look.y1),
                       static_cast<std::int16_t>(look.x2), static_cast<std::int16_t>(look.y2),
                       look.style);
  }
  const hosts::Frame frame = hosts::CaptureScreen();
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  // The monitor shows each pixel's palette entry.
  const auto& dac = pc::dac::Colours();
  for (const auto& [x, y] : {std::pair{20, 20}, {110, 50}, {421, 21}, {530, 290}, {50, 360}}) {
    const std::uint8_t index = display_test::At(x, y);
    EXPECT_EQ(frame.At(x, y),
              hosts::DacColour(dac[index * 3], dac[index * 3 + 1], dac[index * 3 + 2]))
        << "(" << x << ", " << y << ") of colour index " << int{index};
  }
  EXPECT_EQ(display_test::At(530, 290), 100) << "the warm-boot look's face";

  const std::string path = kiosk_test::TestOutputDir() + "/display_panel_looks.png";
  ASSERT_TRUE(hosts::WritePng(frame, path)) << path;
  int width = 0, height = 0;
  const std::vector<std::uint32_t> decoded = DecodeWithNetpbm(path, width, height);
  ASSERT_EQ(decoded.size(), frame.pixels.size()) << "pngtopnm could not read " << path;
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  EXPECT_TRUE(decoded == frame.pixels) << "the PNG does not show the screen";
}

}  // namespace
