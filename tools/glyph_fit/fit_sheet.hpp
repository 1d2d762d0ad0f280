// The picture glyph-fit leaves for a person to judge the built-in Hangul set: all 360 jamo
// glyphs by part and variant, then sample syllables composed from them, each above
// Unifont's own glyph and a map of the pixels that differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/frame.hpp"
#include "syllable_corpus.hpp"

namespace glyph_tools {

// samples: indices into syllables, in the order they are shown.
hosts::Frame DrawFitSheet(const std::vector<Syllable>& syllables, const std::vector<int>& samples,
                          const std::uint8_t* hangulSet, const std::uint8_t* latinSet);

}  // namespace glyph_tools
