// A machine in a 256-colour mode with display memory painted in a sentinel colour, and ways
// to ask which bytes a drawing operation changed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kiosk/display/palette.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "pc/bios/video_bios.hpp"
#include "support/display_memory.hpp"
#include "support/graphics.hpp"
#include "support/test_machine.hpp"

namespace display_test {

namespace vb = pc::video_bios;

// A colour that no case draws with, so every byte a case writes shows up as changed.
inline constexpr std::uint8_t kUntouched = 0xEE;

// Powers on, brings the display up as start-up does, and selects the given mode row.
inline void StartMode(std::uint8_t row, const hosts::HeadlessOptions& options = {}) {
  kiosk_test::PowerOnMachine(options);
  kiosk_test::StartGraphics(row);
}

// Paints all of display memory (not only the visible screen) in colour.
inline void PaintMemory(std::uint8_t colour = kUntouched) {
  std::fill_n(kiosk_test::WritableDisplayMemory(), vb::kDisplayMemorySize, colour);
}

inline std::uint32_t Address(int x, int y) {
  return static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(display::VideoState.width) +
         static_cast<std::uint32_t>(x);
}

inline std::uint8_t At(int x, int y) {
  return vb::DisplayMemory()[Address(x, y)];
}

// Bank and offset of a display memory address, for failure messages.
inline std::string Where(std::uint32_t address) {
  char text[48];
  std::snprintf(text, sizeof text, "bank %u offset %04Xh", address >> 16, address & 0xFFFF);
  return text;
}

// Every display memory address whose byte is no longer the sentinel.
inline std::vector<std::uint32_t> ChangedAddresses(std::uint8_t sentinel = kUntouched) {
  std::vector<std::uint32_t> changed;
  const std::uint8_t* memory = vb::DisplayMemory();
  for (std::uint32_t a = 0; a < vb::kDisplayMemorySize; ++a) {
    if (memory[a] != sentinel) changed.push_back(a);
  }
  return changed;
}

// How many bytes of display memory are no longer the sentinel.
inline std::size_t CountChanged(std::uint8_t sentinel = kUntouched) {
  const std::uint8_t* memory = vb::DisplayMemory();
  return vb::kDisplayMemorySize -
         static_cast<std::size_t>(std::count(memory, memory + vb::kDisplayMemorySize, sentinel));
}

struct Point {
  int x;
  int y;
  bool operator==(const Point&) const = default;
  auto operator<=>(const Point&) const = default;
};

// The changed bytes as screen positions, in memory order; fails on a change beyond the
// visible screen.
inline std::vector<Point> ChangedPixels(std::uint8_t sentinel = kUntouched) {
  std::vector<Point> pixels;
  const std::uint32_t width = static_cast<std::uint32_t>(display::VideoState.width);
  const std::uint32_t visible = width * static_cast<std::uint32_t>(display::VideoState.height);
  for (const std::uint32_t a : ChangedAddresses(sentinel)) {
    EXPECT_LT(a, visible) << "a byte beyond the visible screen changed at " << Where(a);
    pixels.push_back({static_cast<int>(a % width), static_cast<int>(a / width)});
  }
  return pixels;
}

inline std::string Describe(const std::vector<Point>& points) {
  std::string text;
  for (const Point& p : points) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return text.empty() ? "nothing" : text;
}

}  // namespace display_test
