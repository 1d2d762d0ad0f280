// The contrast of text on its panel as WCAG 2 measures it: the ratio of the two colours'
// relative luminances (each plus 0.05), from 1:1 to 21:1, of DAC levels as the monitor shows
// them (each 6-bit level spread over 0..255).
#pragma once

#include <cstdint>

namespace tour {

// Below this a line is an error; below the next a warning (the level asked of body text).
inline constexpr double kLeastContrast = 3.0;
inline constexpr double kWantedContrast = 4.5;

// The relative luminance, 0 to 1, of a colour of three 6-bit DAC levels.
double RelativeLuminance(const std::uint8_t* levels);

// The contrast ratio of two colours of DAC levels, whichever is lighter.
double ContrastRatio(const std::uint8_t* a, const std::uint8_t* b);

}  // namespace tour
