// The palette entries a converted picture keeps for its screen: the indices the screen's
// text, panels and snow draw with (presentation/screen_colours.hpp), set to the colours a
// template gives them: the kiosk's own template palette, or that of a PCX file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kiosk/display/palette.hpp"
#include "kiosk/presentation/screen_colours.hpp"

namespace authoring {

struct Reservation {
  std::vector<std::uint8_t> indices;  // ascending; none when no screen is named
  display::Palette colours{};         // 6-bit levels; only the reserved entries count
};

// The kiosk's template palette (pictures/template_palette.hpp); entries it leaves open are 0.
display::Palette DefaultTemplate();

// The palette of a 256-colour PCX file, or nothing with the reason in error.
std::optional<display::Palette> ReadTemplate(const std::string& path, std::string& error);

Reservation ReserveFor(const presentation::ScreenColours& screen, const display::Palette& colours);

}  // namespace authoring
