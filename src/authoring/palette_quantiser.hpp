// Reducing a 640 x 480 RGB picture to 256 palette indices with libimagequant and its
// dithering, around the entries reserved for the screen: they keep their colours, which the
// picture's pixels may use too, and the picture's own colours take the other entries. The
// colours are chosen at the DAC's 6 bits a component, as the kiosk shows them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "authoring/screen_reservation.hpp"
#include "kiosk/display/palette.hpp"

namespace authoring {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, row after row
  display::Palette palette{};        // 6-bit levels
};

struct QuantiserSettings {
  float dither = 1.0f;  // 0 (none) to 1 (full Floyd-Steinberg)
  int colours = 256;    // at most this many entries for the picture's own colours
};

// The indexed picture, or nothing with the reason in error.
std::optional<IndexedPicture> Quantise(const std::vector<std::uint8_t>& rgb, int width, int height,
                                       const Reservation& reservation,
                                       const QuantiserSettings& settings, std::string& error);

}  // namespace authoring
