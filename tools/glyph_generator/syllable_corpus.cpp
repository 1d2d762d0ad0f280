/*
 * Builds the data the fit works on and measures its result. Each character is paired with its
 * Unifont bitmap and the jamo glyphs that the kiosk's own composer picks for its Johab code, and
 * iconv decides which syllables are common. Scoring goes through that same composer, so the
 * figures describe what a glyph set yields under the kiosk's composition rules.
 */
#include "syllable_corpus.hpp"

#include <iconv.h>

#include <bit>
#include <cstring>

#include "kiosk/hangul/johab_encoding.hpp"

namespace glyph_tools {

namespace {

// The bytes EUC-KR gives a character; empty when it has none.
class EucKr {
 public:
  EucKr() : cd_(iconv_open("EUC-KR", "UTF-32LE")) {}
  ~EucKr() {
    if (ok()) iconv_close(cd_);
  }
  // A copy would close the same conversion descriptor a second time.
  EucKr(const EucKr&) = delete;
  EucKr& operator=(const EucKr&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::size_t Length(char32_t c) {
    // Split by shifts so that the order is little-endian on any host, as UTF-32LE asks: U+AC00
    // becomes 00 AC 00 00.
    std::uint8_t in[4] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                          static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 24)};
    char out[8];
    char* inPtr = reinterpret_cast<char*>(in);
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    // Returns the descriptor to its initial state, so that a character that failed to convert has
    // no effect on the next one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return 0;
    return sizeof out - outLeft;
  }

 private:
  iconv_t cd_;
};

int Ink(const std::uint8_t* glyph) {
  int n = 0;
  for (int b = 0; b < 32; ++b) n += std::popcount(glyph[b]);
  return n;
}

Syllable Describe(char32_t c, const std::vector<std::uint8_t>& glyph) {
  // Zeroed first, so common stays false unless LoadSyllables sets it; for lone jamo it is never
  // set.
  Syllable s{};
  s.codePoint = c;
  const std::uint16_t code = hangul::JohabCodeOf(c);
  s.lead = static_cast<std::uint8_t>(code >> 8);
  s.second = static_cast<std::uint8_t>(code & 0xFF);
  s.choice = hangul::ChooseJamo(s.lead, s.second);
  // Each variant is a run of glyphs indexed by jamo: variant 2 of initial 3 is glyph 2 x
  // InitialCount + 3.
  s.glyphs = {kInitialGlyphBase + s.choice.initialVariant * hangul::InitialCount + s.choice.initial,
              kMedialGlyphBase + s.choice.medialVariant * hangul::MedialCount + s.choice.medial,
              kFinalGlyphBase + s.choice.finalVariant * hangul::FinalCount + s.choice.final};
  std::memcpy(s.target.data(), glyph.data(), 32);
  return s;
}

}  // namespace

bool IsFillGlyph(int glyph) {
  // Index 0 of every variant is a fill, so once the base is taken off, a remainder of 0 marks one.
  if (glyph < kMedialGlyphBase) return glyph % hangul::InitialCount == 0;
  if (glyph < kFinalGlyphBase) return (glyph - kMedialGlyphBase) % hangul::MedialCount == 0;
  return (glyph - kFinalGlyphBase) % hangul::FinalCount == 0;
}

std::vector<Syllable> LoadLoneJamo(const UnifontFont& font, std::string& problem) {
  std::vector<Syllable> jamo;
  for (char32_t c = 0x3131; c <= 0x3163; ++c) {
    const auto glyph = WideGlyph(font, c);
    if (!glyph) {
      problem = "Unifont has no full-width glyph for a compatibility jamo";
      return {};
    }
    jamo.push_back(Describe(c, *glyph));
  }
  return jamo;
}

std::vector<Syllable> LoadSyllables(const UnifontFont& font, std::string& problem) {
  EucKr eucKr;
  if (!eucKr.ok()) {
    problem = "iconv has no EUC-KR";
    return {};
  }
  std::vector<Syllable> syllables;
  int common = 0;
  for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
    const auto glyph = WideGlyph(font, c);
    if (!glyph) {
      problem = "Unifont has no full-width glyph for a syllable";
      return {};
    }
    Syllable s = Describe(c, *glyph);
    s.common = eucKr.Length(c) == 2;
    common += s.common ? 1 : 0;
    syllables.push_back(s);
  }
  // An exact count is demanded because an iconv whose EUC-KR table covers more or fewer syllables
  // would shift the common weighting and score without any other sign.
  if (common != kCommonSyllableCount) {
    problem = "EUC-KR did not give the 2,350 syllables of KS X 1001";
    return {};
  }
  return syllables;
}

std::array<std::uint8_t, 32> ComposeFromSet(const Syllable& syllable, const std::uint8_t* set) {
  std::array<std::uint8_t, 32> glyph{};
  // The set holds the initial, medial and final slots back to back, in the same order as the glyph
  // number bases.
  hangul::ComposeJamo(syllable.choice, set, set + hangul::InitialSlotBytes,
                      set + hangul::InitialSlotBytes + hangul::MedialSlotBytes, glyph.data());
  return glyph;
}

FitScore ScoreHangulSet(const std::vector<Syllable>& syllables, const std::uint8_t* set) {
  FitScore score;
  for (const Syllable& s : syllables) {
    const auto glyph = ComposeFromSet(s, set);
    int diff = 0;
    // XOR leaves a 1 for missing ink and for surplus ink alike: F0h against 3Ch gives CCh, four
    // differing pixels. The result is an int, and std::popcount takes unsigned types, hence the
    // cast.
    for (int b = 0; b < 32; ++b)
      diff += std::popcount(static_cast<std::uint8_t>(glyph[b] ^ s.target[b]));
    const int ink = Ink(s.target.data());
    score.diffAll += diff;
    score.inkAll += ink;
    if (s.common) {
      score.diffCommon += diff;
      score.inkCommon += ink;
    }
  }
  return score;
}

}  // namespace glyph_tools
