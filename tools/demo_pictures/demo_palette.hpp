// The palette entries that every demo picture shares: the template palette of the kiosk's
// pictures (pictures/template_palette.hpp). Every other entry is free for the picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace demo {

struct Level6 {
  std::uint8_t red, green, blue;  // DAC levels, 0 to 63
};

struct FixedEntry {
  std::uint8_t index;
  Level6 colour;
};

// Entries 0 to 15, then the presentation's own indices.
const std::vector<FixedEntry>& FixedEntries();

// The entries a picture may use: all that are not fixed, in index order.
std::vector<std::uint8_t> ArtEntries();

}  // namespace demo
