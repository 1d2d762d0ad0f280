// The colours that the kiosk's own pictures give the palette entries its text, panels,
// prompts and snow draw with: the 16 standard VGA colours and the presentation's own
// indices, each chosen to read well against its partners. Every demo picture holds them, and
// kiosk-picture puts them into a converted picture unless given another template.
#pragma once

#include <cstdint>
#include <span>

namespace pictures {

struct TemplateEntry {
  std::uint8_t index;
  std::uint8_t red, green, blue;  // DAC levels, 0 to 63
};

// Entries 0 to 15, then the presentation's indices, ascending.
std::span<const TemplateEntry> TemplateEntries();

}  // namespace pictures
