/*
 * Weighs two DAC colours against each other by expanding them to 8-bit RGB, undoing the sRGB curve
 * for each channel and comparing the weighted sums.
 */
#include "app/contrast.hpp"

#include <algorithm>
#include <cmath>

#include "hosts/common/frame.hpp"

namespace tour {

namespace {

// An sRGB channel of 0..255 as linear light.
double Linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const std::uint8_t* levels) {
  const std::uint32_t rgb = hosts::DacColour(levels[0], levels[1], levels[2]);
  return 0.2126 * Linear(rgb >> 16 & 0xFF) + 0.7152 * Linear(rgb >> 8 & 0xFF) +
         0.0722 * Linear(rgb & 0xFF);
}

double ContrastRatio(const std::uint8_t* a, const std::uint8_t* b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // Lighter over darker, so argument order is irrelevant: white on black gives 1.05 / 0.05 = 21,
  // equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tour
