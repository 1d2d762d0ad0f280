// The 11,172 modern Hangul syllables as the fitting sees them: each one's Johab code, the
// three jamo glyphs the composition picks for it, Unifont's own precomposed glyph, and
// whether it is one of the 2,350 syllables of KS X 1001 (those EUC-KR encodes in two
// bytes), the ones people actually write.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kiosk/hangul/hangul_composer.hpp"
#include "unifont_hex.hpp"

namespace glyph_tools {

inline constexpr int kSyllableCount = 11172;
inline constexpr int kCommonSyllableCount = 2350;
inline constexpr int kHangulSetBytes = 11520;

// Glyph numbers within the built-in Hangul set: glyph g lies at byte g x 32.
inline constexpr int kInitialGlyphBase = 0;
inline constexpr int kMedialGlyphBase = hangul::InitialSlotBytes / hangul::JamoGlyphBytes;
inline constexpr int kFinalGlyphBase =
    kMedialGlyphBase + hangul::MedialSlotBytes / hangul::JamoGlyphBytes;
inline constexpr int kJamoGlyphCount =
    kFinalGlyphBase + hangul::FinalSlotBytes / hangul::JamoGlyphBytes;  // 360

struct Syllable {
  char32_t codePoint;
  std::uint8_t lead;
  std::uint8_t second;
  hangul::JamoChoice choice;
  std::array<int, 3> glyphs;            // initial, medial, final glyph numbers
  std::array<std::uint8_t, 32> target;  // Unifont's precomposed glyph
  bool common;
};

// Empty when Unifont lacks a syllable or iconv cannot tell the common ones.
std::vector<Syllable> LoadSyllables(const UnifontFont& font, std::string& problem);

// The 51 compatibility jamo (U+3131..U+3163) in the same form: each is drawn from a single
// jamo glyph between fills, and Unifont's glyph of it is the target. No part of the score.
std::vector<Syllable> LoadLoneJamo(const UnifontFont& font, std::string& problem);

// True when the glyph is a fill (index 0), which must stay blank.
bool IsFillGlyph(int glyph);

// Differing and ink pixels, over the common syllables and over all of them.
struct FitScore {
  long diffCommon = 0;
  long inkCommon = 0;
  long diffAll = 0;
  long inkAll = 0;
  double CommonPercent() const { return 100.0 * diffCommon / inkCommon; }
  double AllPercent() const { return 100.0 * diffAll / inkAll; }
};

// Composes every syllable from an 11,520-byte set and compares it with Unifont.
FitScore ScoreHangulSet(const std::vector<Syllable>& syllables, const std::uint8_t* set);

// The composed glyph of one syllable from an 11,520-byte set.
std::array<std::uint8_t, 32> ComposeFromSet(const Syllable& syllable, const std::uint8_t* set);

}  // namespace glyph_tools
