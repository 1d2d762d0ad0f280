// Span-level drawing on the banked frame buffer: rows of ready-made pixels, one-colour spans,
// patterned lines and whole-screen clears. Everything clips to the mode and does nothing
// while no graphics mode is active.
#pragma once

#include <array>
#include <cstdint>

namespace display {

// Patterns 1 to 5 (index 0 unused), eight steps each; 1 draws the pixel.
extern const std::array<std::array<std::uint8_t, 8>, 6> LinePatterns;
extern std::uint8_t linePattern;

// The raster module's start-up initialisation: linePattern := 1.
void InitRaster();

void CopyRow(std::int16_t x, std::int16_t y, const std::uint8_t* source, std::uint16_t count);
void HLine(std::int16_t x1, std::int16_t x2, std::int16_t y, std::uint8_t colour);
void VLine(std::int16_t y1, std::int16_t y2, std::int16_t x, std::uint8_t colour);
void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::uint8_t colour);
void ClearScreen(std::uint8_t colour);

}  // namespace display
