// Johab decoding and 8x4x4 composition: a Hangul syllable's code names its initial, medial
// and final; each is drawn in a variant picked by its neighbours and the three are ORed.
//
// The glyph of variant v and index n of a part lies at v x (indices x 32) + n x 32 within
// one slot of that part: 20 initial indices in 8 variants, 22 medial indices in 4 variants,
// 28 final indices in 4 variants. Index 0 of every part is the fill and is blank.
#pragma once

#include <array>
#include <cstdint>

#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/text_style.hpp"

namespace hangul {

inline constexpr int InitialCount = 20;
inline constexpr int MedialCount = 22;
inline constexpr int FinalCount = 28;
inline constexpr int InitialVariants = 8;
inline constexpr int MedialVariants = 4;
inline constexpr int FinalVariants = 4;
inline constexpr int JamoGlyphBytes = 32;

// The glyph store's slots hold exactly the variants of every index of each part.
static_assert(InitialSlotBytes == InitialVariants * InitialCount * JamoGlyphBytes);
static_assert(MedialSlotBytes == MedialVariants * MedialCount * JamoGlyphBytes);
static_assert(FinalSlotBytes == FinalVariants * FinalCount * JamoGlyphBytes);

extern const std::array<std::uint8_t, 32> InitialIndex;
extern const std::array<std::uint8_t, 32> MedialIndex;
extern const std::array<std::uint8_t, 32> FinalIndex;
extern const std::array<std::uint8_t, 22> FinalVariantByMedial;
// [0] without a final, [1] with one.
extern const std::array<std::array<std::uint8_t, 22>, 2> InitialVariantByMedial;
extern const std::array<std::array<std::uint8_t, 20>, 2> MedialVariantByInitial;

// The three glyphs a syllable is made of: index and variant of each part.
struct JamoChoice {
  std::uint8_t initial;
  std::uint8_t medial;
  std::uint8_t final;
  std::uint8_t initialVariant;
  std::uint8_t medialVariant;
  std::uint8_t finalVariant;
};

// Splits a two-byte code into its parts and picks their variants. Any byte pair is taken;
// codes Johab leaves unassigned come out as fills.
JamoChoice ChooseJamo(std::uint8_t lead, std::uint8_t second);

// Offsets of a glyph within one slot of its part.
constexpr int InitialGlyphOffset(int variant, int index) {
  return (variant * InitialCount + index) * JamoGlyphBytes;
}
constexpr int MedialGlyphOffset(int variant, int index) {
  return (variant * MedialCount + index) * JamoGlyphBytes;
}
constexpr int FinalGlyphOffset(int variant, int index) {
  return (variant * FinalCount + index) * JamoGlyphBytes;
}

// The composition itself, over one slot of each part: the initial glyph, ORed with the
// medial and the final. The glyph store and the glyph tools share it.
void ComposeJamo(const JamoChoice& choice, const std::uint8_t* initials,
                 const std::uint8_t* medials, const std::uint8_t* finals, std::uint8_t* glyph);

// lead in 84h..D3h; glyph receives 32 bytes, composed from the glyph store's slot
// TextStyle.hangulSet. Inline so that the tables and ComposeJamo can be used without the
// glyph store (the glyph tools do).
inline void ComposeHangul(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph) {
  const int slot = TextStyle.hangulSet;
  ComposeJamo(ChooseJamo(lead, second), GlyphStore.initials + slot * InitialSlotBytes,
              GlyphStore.medials + slot * MedialSlotBytes,
              GlyphStore.finals + slot * FinalSlotBytes, glyph);
}

}  // namespace hangul
