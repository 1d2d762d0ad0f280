// Johab decoding and 8x4x4 composition: a Hangul syllable's code names its initial, medial
// and final; each is drawn in a variant picked by its neighbours and the three are ORed.
#pragma once

#include <array>
#include <cstdint>

namespace hangul {

extern const std::array<std::uint8_t, 32> InitialIndex;
extern const std::array<std::uint8_t, 32> MedialIndex;
extern const std::array<std::uint8_t, 32> FinalIndex;
extern const std::array<std::uint8_t, 22> FinalVariantByMedial;
// [0] without a final, [1] with one.
extern const std::array<std::array<std::uint8_t, 22>, 2> InitialVariantByMedial;
extern const std::array<std::array<std::uint8_t, 20>, 2> MedialVariantByInitial;

// lead in 84h..D3h; glyph receives 32 bytes.
void ComposeHangul(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph);

}  // namespace hangul
