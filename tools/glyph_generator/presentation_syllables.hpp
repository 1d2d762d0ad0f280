// The syllables the kiosk actually draws: those of its text lines and prompts.
#pragma once

#include <vector>

namespace glyph_tools {

// Indices of the syllables (code point - U+AC00), each once, in the order they first occur.
std::vector<int> PresentationSyllables();

}  // namespace glyph_tools
