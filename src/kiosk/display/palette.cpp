/*
 * Moves colours between memory and the DAC's ports, three component bytes to an entry. A fade
 * starts with SavePalette, which fills both shared copies from the DAC; FadeStep then changes only
 * the working copy and sends it out, and RestorePalette brings back the saved one. The
 * whole-palette calls and SetColour leave these copies alone.
 */
#include "kiosk/display/palette.hpp"

#include "kiosk/display/video_modes.hpp"
#include "pc/ports.hpp"

namespace display {

Palette WorkingPalette{};
Palette SavedPalette{};

namespace {

constexpr int kEntries = 256;
constexpr std::uint8_t kLevelMask = 0x3F;
constexpr std::uint8_t kBrightest = 63;

// One component of one fade step: black stays black, and full brightness stays full when
// brightening.
std::uint8_t Faded(std::uint8_t level, std::int8_t delta) {
  if (level == 0) return 0;
  if (level == kBrightest && delta == 1) return kBrightest;
  // With levels of 0 to 63 and steps of one the result stays in range: 1 with -1 gives 0, and 62
  // with 1 gives 63.
  return static_cast<std::uint8_t>(level + delta);
}

}  // namespace

void ResetPalettes() {
  WorkingPalette.fill(0);
  SavedPalette.fill(0);
}

void SetDacEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  pc::io::OutPort(pc::io::kDacWriteIndex, index);
  pc::io::OutPort(pc::io::kDacData, red);
  pc::io::OutPort(pc::io::kDacData, green);
  pc::io::OutPort(pc::io::kDacData, blue);
}

void GetDacEntry(std::uint8_t index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
  // The DAC keeps 6 bits a component; an adapter may give back anything in the top two.
  pc::io::OutPort(pc::io::kDacReadIndex, index);
  red = pc::io::InPort(pc::io::kDacData) & kLevelMask;
  green = pc::io::InPort(pc::io::kDacData) & kLevelMask;
  blue = pc::io::InPort(pc::io::kDacData) & kLevelMask;
}

// Replaces both copies, so a call halfway through a fade would make the dimmed colours the ones to
// restore. Entry 5 lands in bytes 15 to 17.
void SavePalette() {
  for (int i = 0; i < kEntries; ++i) {
    std::uint8_t* entry = &WorkingPalette[i * 3];
    GetDacEntry(static_cast<std::uint8_t>(i), entry[0], entry[1], entry[2]);
    SavedPalette[i * 3] = entry[0];
    SavedPalette[i * 3 + 1] = entry[1];
    SavedPalette[i * 3 + 2] = entry[2];
  }
}

void RestorePalette() {
  // The working copy goes back too, or the next FadeStep would carry on from the faded levels.
  WorkingPalette = SavedPalette;
  for (int i = 0; i < kEntries; ++i) {
    const std::uint8_t* entry = &SavedPalette[i * 3];
    SetDacEntry(static_cast<std::uint8_t>(i), entry[0], entry[1], entry[2]);
  }
}

// Steps build on each other through WorkingPalette. A component that has reached 0 stays there
// even when brightening, so only the saved copy can bring such colours back.
void FadeStep(std::int8_t delta) {
  for (int i = 0; i < kEntries; ++i) {
    std::uint8_t* entry = &WorkingPalette[i * 3];
    for (int c = 0; c < 3; ++c) entry[c] = Faded(entry[c], delta);
    SetDacEntry(static_cast<std::uint8_t>(i), entry[0], entry[1], entry[2]);
  }
}

void WritePalette(const Palette& palette) {
  if (VideoState.graphicsActive == 0) return;
  // One index write; the DAC moves on to the next entry after every third data byte.
  pc::io::OutPort(pc::io::kDacWriteIndex, 0);
  for (const std::uint8_t level : palette) pc::io::OutPort(pc::io::kDacData, level);
}

void ReadPalette(Palette& palette) {
  // Without a graphics mode the caller's palette keeps its old contents.
  if (VideoState.graphicsActive == 0) return;
  pc::io::OutPort(pc::io::kDacReadIndex, 0);
  for (std::uint8_t& level : palette) level = pc::io::InPort(pc::io::kDacData);
}

void SetColour(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  if (VideoState.graphicsActive == 0) return;
  SetDacEntry(index, red, green, blue);
}

}  // namespace display
