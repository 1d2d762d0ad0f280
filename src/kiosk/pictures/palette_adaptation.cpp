#include "kiosk/pictures/palette_adaptation.hpp"

#include <cstdlib>

namespace pictures {

RemapTable remapTable{};
std::uint16_t nextFreeColour = 255;
std::uint8_t setNewColours = 0;

namespace {

// A match within this much in every component ends the search at once.
constexpr int kCloseEnough = 5;
// A best match off by more than this in some component asks for an entry of its own.
constexpr int kTooFar = 5;
// Entry 255 is never handed out.
constexpr std::uint16_t kLastEntry = 255;

struct Differences {
  int red;
  int green;
  int blue;
};

Differences Compare(const display::Palette& a, int i, const display::Palette& b, int j) {
  return {std::abs(a[i * 3] - b[j * 3]), std::abs(a[i * 3 + 1] - b[j * 3 + 1]),
          std::abs(a[i * 3 + 2] - b[j * 3 + 2])};
}

}  // namespace

void GrayPalette(display::Palette& destination, const display::Palette& source) {
  for (int entry = 0; entry < 256; ++entry) {
    // Read the whole entry first: source and destination may be one buffer.
    const int sum = source[entry * 3] + source[entry * 3 + 1] + source[entry * 3 + 2];
    const auto gray = static_cast<std::uint8_t>(sum / 3);
    destination[entry * 3] = gray;
    destination[entry * 3 + 1] = gray;
    destination[entry * 3 + 2] = gray;
  }
}

void RemapPalette(const display::Palette& picture, display::Palette& current, RemapTable& table) {
  // Colours added during the call become candidates for the picture colours after them.
  display::Palette candidates = current;
  for (int i = 0; i < 256; ++i) {
    int best = 0;
    Differences bestDifferences{255, 255, 255};
    int bestAverage = 255;
    for (int j = 0;; ++j) {
      const Differences d = Compare(picture, i, candidates, j);
      const int average = (d.red + d.green + d.blue) / 3;
      if (average < bestAverage) {
        best = j;
        bestDifferences = d;
        bestAverage = average;
      }
      const bool close = bestDifferences.red < kCloseEnough &&
                         bestDifferences.green < kCloseEnough &&
                         bestDifferences.blue < kCloseEnough;
      if (close || j == 255) break;
    }
    table[i] = static_cast<std::uint8_t>(best);

    const bool tooFar = bestDifferences.red > kTooFar || bestDifferences.green > kTooFar ||
                        bestDifferences.blue > kTooFar;
    if (tooFar && nextFreeColour < kLastEntry) {
      const int n = nextFreeColour;
      for (int c = 0; c < 3; ++c) {
        candidates[n * 3 + c] = picture[i * 3 + c];
        current[n * 3 + c] = picture[i * 3 + c];
      }
      if (setNewColours == 1) {
        display::SetColour(static_cast<std::uint8_t>(n), picture[i * 3], picture[i * 3 + 1],
                           picture[i * 3 + 2]);
      }
      table[i] = static_cast<std::uint8_t>(n);
      ++nextFreeColour;
    }
  }
}

}  // namespace pictures
