// Fitting the 360 jamo glyphs to Unifont's precomposed syllables.
//
// Composition ORs three glyphs pixel by pixel, so every one of the 256 pixel positions is a
// problem of its own: choose, for each jamo glyph, whether that pixel is ink, so that the
// weighted count of syllables whose composed pixel differs from Unifont's is smallest. Each
// position starts from the pixel-wise AND of the syllables that use a glyph (nothing drawn
// that any of them lacks), improves greedily, and is then searched by simulated annealing
// from several starts; the best state found is kept.
//
// Many choices tie: ink that only ever appears in syllables where two glyphs meet can sit
// in either. The lone compatibility jamo, weighted lightly, and a tiny price on every ink
// pixel settle such ties towards clean glyphs, so that a lone vowel is not drawn with a
// piece of the consonant it usually follows.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "syllable_corpus.hpp"

namespace glyph_tools {

struct FitOptions {
  // Weight of the common-syllable figure against the all-syllable figure.
  double commonWeight = 1.0;
  // Added to the weight of each syllable the kiosk's own text uses (indices in favoured).
  double favouredWeight = 0.0;
  std::vector<int> favoured;
  // Weight of a lone jamo against an uncommon syllable, and the price of one ink pixel.
  double loneJamoWeight = 0.25;
  double inkPrice = 1e-6;
  // Annealing runs per pixel position and flips per run; 0 runs stops after the greedy step.
  int restarts = 4;
  long flipsPerRun = 200000;
  std::uint64_t seed = 1;
  // Upper bound of the whole search in seconds (a run in progress is finished).
  double seconds = 3600.0;
};

std::vector<std::uint8_t> FitHangulSet(const std::vector<Syllable>& syllables,
                                       const std::vector<Syllable>& loneJamo,
                                       const FitOptions& options, std::ostream& log);

}  // namespace glyph_tools
