// The DAC's 256 colours: single entries, whole palettes, and the save, fade and restore of
// the presentation's scene openings and page ends.
#pragma once

#include <array>
#include <cstdint>

namespace display {

using Palette = std::array<std::uint8_t, 768>;

extern Palette WorkingPalette;
extern Palette SavedPalette;

// Program start: both copies zero.
void ResetPalettes();

// In any mode.
void SetDacEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
void GetDacEntry(std::uint8_t index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
void SavePalette();
void RestorePalette();
void FadeStep(std::int8_t delta);

// Only while a graphics mode is active.
void WritePalette(const Palette& palette);
void ReadPalette(Palette& palette);
void SetColour(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace display
