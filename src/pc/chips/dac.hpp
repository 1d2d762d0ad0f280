// The VGA DAC: 256 colour registers of red, green and blue, reached through ports 3C7h
// (read index), 3C8h (write index) and 3C9h (data); the index moves on after every third
// data access. The registers keep the whole byte that was written; the screen shows its
// low 6 bits (levels 0 to 63), so a program that forgets to mask reads back what it wrote.
#pragma once

#include <array>
#include <cstdint>

namespace pc::dac {

using Registers = std::array<std::uint8_t, 768>;

// The colour registers, for the host's frames and for tests.
const Registers& Colours();

// The VGA default palette that a mode set loads: 16 EGA colours, 16 grays, 216 hues in
// nine rings of 24, 8 black.
const Registers& DefaultPalette();
void LoadDefaultPalette();

void WriteReadIndex(std::uint8_t index);
void WriteWriteIndex(std::uint8_t index);
std::uint8_t ReadData();
void WriteData(std::uint8_t value);

// True when a register has been given a new value since the last call: every colour on the
// screen may have changed.
bool TakeChanged();

void Reset();

}  // namespace pc::dac
