// The video mode table, the selected mode, and the banked frame buffer's addressing.
//
// Pixel (x, y) is byte L = y * width + x of display memory; it lies in bank L >> 16 at
// offset L & FFFFh of the 64 KiB window once the window shows that bank.
#pragma once

#include <array>
#include <cstdint>

namespace display {

struct ModeEntry {
  std::uint16_t modeNumber;
  std::int16_t width;
  std::int16_t height;
  std::uint8_t bankCount;
  std::uint8_t vesa;
};

extern const std::array<ModeEntry, 8> ModeTable;

struct VideoStateRecord {
  std::uint8_t graphicsActive;
  std::int16_t width;
  std::int16_t height;
  std::uint8_t bankCount;
  std::uint8_t modeIndex;
  std::uint8_t vesaBanked;
  std::uint8_t vesaPresent;
};

extern VideoStateRecord VideoState;

// Program start: VideoState all zero.
void ResetVideoState();

void DetectVesa();
void SelectMode(std::uint8_t index);
void SetBank(std::uint8_t bank);
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour);

// The linear offset of (x, y) by the addressing rule: an unsigned 16 x 16 -> 32-bit product
// plus x. Callers have clipped x and y to the mode.
inline std::uint32_t LinearOffset(std::int16_t x, std::int16_t y) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) *
             static_cast<std::uint16_t>(VideoState.width) +
         static_cast<std::uint32_t>(static_cast<std::uint16_t>(x));
}

}  // namespace display
