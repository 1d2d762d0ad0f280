/*
 * Keeps the colour registers as one flat byte array, three bytes to a colour, with separate
 * cursors for reading and writing. A caller sets an index and then makes its data accesses in
 * threes, which carry that cursor on to the next colour without touching the other. Whatever can
 * alter a register also raises one shared flag; TakeChanged clears it as it reports it, so it
 * serves a single consumer.
 */
#include "pc/chips/dac.hpp"

namespace pc::dac {

namespace {

Registers colours{};
bool changed = true;
std::uint8_t readIndex = 0;
std::uint8_t writeIndex = 0;
// Both component counters stay within 0 to 2, so with a byte index the highest offset is 255 * 3 +
// 2 = 767, the last element.
int readComponent = 0;
int writeComponent = 0;

// One ring of 24 hues around the colour wheel, blue to magenta to red to yellow to green to
// cyan, from five levels lowest to highest.
void Ring(Registers& palette, int first, const std::array<std::uint8_t, 5>& v) {
  // With levels 0, 16, 31, 47, 63 the ring starts {0, 0, 63}, {16, 0, 63}: each step moves one
  // component by one level while the other two rest at the ends.
  const std::uint8_t a = v[0], e = v[4];
  const std::array<std::array<std::uint8_t, 3>, 24> ring = {{
      {a, a, e},    {v[1], a, e}, {v[2], a, e}, {v[3], a, e}, {e, a, e},    {e, a, v[3]},
      {e, a, v[2]}, {e, a, v[1]}, {e, a, a},    {e, v[1], a}, {e, v[2], a}, {e, v[3], a},
      {e, e, a},    {v[3], e, a}, {v[2], e, a}, {v[1], e, a}, {a, e, a},    {a, e, v[1]},
      {a, e, v[2]}, {a, e, v[3]}, {a, e, e},    {a, v[3], e}, {a, v[2], e}, {a, v[1], e},
  }};
  for (int i = 0; i < 24; ++i) {
    for (int c = 0; c < 3; ++c) palette[(first + i) * 3 + c] = ring[i][c];
  }
}

Registers MakeDefaultPalette() {
  Registers palette{};
  constexpr std::array<std::array<std::uint8_t, 3>, 16> kEga = {{
      {0, 0, 0},
      {0, 0, 42},
      {0, 42, 0},
      {0, 42, 42},
      {42, 0, 0},
      {42, 0, 42},
      {42, 21, 0},
      {42, 42, 42},
      {21, 21, 21},
      {21, 21, 63},
      {21, 63, 21},
      {21, 63, 63},
      {63, 21, 21},
      {63, 21, 63},
      {63, 63, 21},
      {63, 63, 63},
  }};
  constexpr std::array<std::uint8_t, 16> kGrays = {0,  5,  8,  11, 14, 17, 20, 24,
                                                   28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) palette[i * 3 + c] = kEga[i][c];
    for (int c = 0; c < 3; ++c) palette[(16 + i) * 3 + c] = kGrays[i];
  }
  // Three brightnesses, each in high, medium and low saturation.
  constexpr std::array<std::array<std::uint8_t, 5>, 9> kRings = {{
      {0, 16, 31, 47, 63},
      {31, 39, 47, 55, 63},
      {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},
      {14, 17, 21, 24, 28},
      {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},
      {8, 10, 12, 14, 16},
      {11, 12, 13, 15, 16},
  }};
  // Ring r starts at colour 32 + 24r, so the last, r = 8, fills 224 to 247.
  for (int r = 0; r < 9; ++r) Ring(palette, 32 + r * 24, kRings[r]);
  return palette;  // 248..255 stay black
}

const Registers kDefault = MakeDefaultPalette();

}  // namespace

const Registers& Colours() {
  return colours;
}
const Registers& DefaultPalette() {
  return kDefault;
}
void LoadDefaultPalette() {
  colours = kDefault;
  // Set without comparing, so loading an identical palette still reports a change.
  changed = true;
}

void WriteReadIndex(std::uint8_t index) {
  readIndex = index;
  readComponent = 0;
}

void WriteWriteIndex(std::uint8_t index) {
  writeIndex = index;
  // Drops a half-written colour: the next byte is taken as red.
  writeComponent = 0;
}

std::uint8_t ReadData() {
  const std::uint8_t value = colours[readIndex * 3 + readComponent];
  if (++readComponent == 3) {
    readComponent = 0;
    // The byte index wraps, so colour 0 follows colour 255.
    ++readIndex;
  }
  return value;
}

void WriteData(std::uint8_t value) {
  std::uint8_t& component = colours[writeIndex * 3 + writeComponent];
  // Compared before the store overwrites the old value; the OR keeps an earlier change that has
  // not been reported yet.
  changed = changed || component != value;
  component = value;
  if (++writeComponent == 3) {
    writeComponent = 0;
    ++writeIndex;
  }
}

bool TakeChanged() {
  const bool was = changed;
  changed = false;
  return was;
}

void Reset() {
  colours = kDefault;
  changed = true;
  readIndex = writeIndex = 0;
  readComponent = writeComponent = 0;
}

}  // namespace pc::dac
