#include "hosts/web/web_screen.hpp"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/common/frame.hpp"
#include "hosts/common/frame_source.hpp"
#include "pc/host_view.hpp"

// The page's canvas (kiosk_page.js): its size, and rows of RGBA pixels put at row y.
// clang-format off
EM_JS(void, kiosk_canvas_size, (int width, int height), {
  Module.kiosk.setSize(width, height);
});
EM_JS(void, kiosk_canvas_rows, (const void* pixels, int width, int y, int rows), {
  Module.kiosk.putRows(pixels, width, y, rows);
});
// clang-format on

namespace hosts::web {

namespace {

FrameSource frames;
std::vector<std::uint32_t> rgba;  // the canvas's pixels, row after row
ScreenCounts counts;

// Canvas pixels are R, G, B, A in memory order.
std::array<std::uint32_t, 256> RgbaLookup() {
  const pc::dac::Registers& colours = pc::dac::Colours();
  std::array<std::uint32_t, 256> lookup;
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t rgb = DacColour(colours[i * 3], colours[i * 3 + 1], colours[i * 3 + 2]);
    lookup[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  }
  return lookup;
}

void PutRows(int width, int first, int end) {
  if (first >= end) return;
  const std::size_t offset = static_cast<std::size_t>(first) * width;
  kiosk_canvas_rows(rgba.data() + offset, width, first, end - first);
  counts.rowsPut += end - first;
}

}  // namespace

bool PresentScreen(bool force) {
  const FrameLook look = frames.Look();
  const bool picture = look.picture;
  const int width = look.width;
  const int height = look.height;
  const std::size_t count = static_cast<std::size_t>(width) * height;

  if (look.shapeChanged) kiosk_canvas_size(width, height);
  const bool all = force || look.AllRows();
  if (!picture) {
    if (!all) return false;
    rgba.assign(count, 0xFF000000u);
    PutRows(width, 0, height);
  } else {
    // A new colour changes every row, a write the rows it touched.
    const std::uint8_t* memory = pc::video_bios::DisplayMemory();
    const std::uint8_t* changedRows = look.changedRows;
    if (!all && look.area.rows == 0) return false;
    rgba.resize(count);
    const std::array<std::uint32_t, 256> lookup = RgbaLookup();
    // Runs of changed rows, each converted and put in one piece.
    int runStart = -1;
    for (int y = 0; y <= height; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * width;
      if (y < height && (all || changedRows[y] != 0)) {
        if (runStart < 0) runStart = y;
        for (int x = 0; x < width; ++x) rgba[at + x] = lookup[memory[at + x]];
      } else if (runStart >= 0) {
        PutRows(width, runStart, y);
        runStart = -1;
      }
    }
  }
  ++counts.frames;
  return true;
}

ScreenCounts PresentedScreens() {
  return counts;
}

}  // namespace hosts::web
