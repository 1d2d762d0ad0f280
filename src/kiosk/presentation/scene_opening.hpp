// Scene opening: a wipe to black (for sub-menus and pages), the picture drawn while the
// display is blanked, then a fade-in of its colours.
#pragma once

#include <cstdint>
#include <string_view>

namespace presentation {

void OpenScene(std::string_view fileName, std::uint8_t wipe);
void RandomWipe();
void BlockWipe();
void LineWipe();
void BlankDisplay(std::uint8_t off);

}  // namespace presentation
