#include "kiosk/pictures/template_palette.hpp"

#include <array>

namespace pictures {

namespace {

// Text is drawn fg on bg: light entries carry dark text or sit on black, dark entries carry
// white or entry 60's cream; 100 carries both black and white, so it sits in the middle, and
// is the heading colour on 90, so 90 is nearly white: every pair reads at 4.5:1 or more.
constexpr std::array<TemplateEntry, 32> kEntries = {{
    // The standard VGA colours.
    {0, 0, 0, 0},
    {1, 0, 0, 42},
    {2, 0, 42, 0},
    {3, 0, 42, 42},
    {4, 42, 0, 0},
    {5, 42, 0, 42},
    {6, 42, 21, 0},
    {7, 42, 42, 42},
    {8, 21, 21, 21},
    {9, 21, 21, 63},
    {10, 21, 63, 21},
    {11, 21, 63, 63},
    {12, 63, 21, 21},
    {13, 63, 21, 63},
    {14, 63, 63, 21},
    {15, 63, 63, 63},
    // The presentation's indices.
    {30, 44, 56, 63},   // light sky: black menu text
    {50, 63, 54, 42},   // light peach: black menu text
    {55, 24, 30, 40},   // slate: a spare panel face
    {60, 63, 61, 50},   // cream: black text on it, and text on the dark entries
    {72, 6, 10, 26},    // deep navy behind cream text
    {74, 22, 6, 24},    // deep plum behind cream text
    {76, 2, 18, 20},    // deep teal behind cream text
    {80, 10, 8, 28},    // deep indigo behind white and cream text
    {82, 26, 4, 10},    // deep wine behind cream text
    {90, 62, 63, 60},   // palest mint: black text and headings in 100
    {100, 14, 30, 45},  // steel blue: prompts in white and black, the notice's panel
    {150, 54, 52, 63},  // lavender: black roster text
    {190, 63, 58, 38},  // light gold: black menu text
    {200, 26, 8, 14},   // dark berry behind white prompts
    {220, 63, 52, 16},  // amber heading on black
    {250, 46, 63, 60},  // pale aqua: heading on black, black roster text
}};

}  // namespace

std::span<const TemplateEntry> TemplateEntries() {
  return kEntries;
}

}  // namespace pictures
