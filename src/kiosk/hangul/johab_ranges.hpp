// The lead-byte ranges of two-byte Johab codes: which glyph source draws a code is decided
// by its lead byte alone.
#pragma once

#include <cstdint>

namespace hangul {

// A closed range of lead bytes.
struct LeadRange {
  std::uint8_t first;
  std::uint8_t last;

  constexpr bool Holds(std::uint8_t lead) const { return lead >= first && lead <= last; }
};

inline constexpr LeadRange kSyllableLeads = {0x84, 0xD3};  // composed syllables and jamo
inline constexpr LeadRange kSymbolLeads = {0xD4, 0xD4};    // symbols
inline constexpr LeadRange kSpecialLeads = {0xD9, 0xDE};   // special glyphs
inline constexpr LeadRange kHanjaLeads = {0xE0, 0xF9};     // Hanja

}  // namespace hangul
