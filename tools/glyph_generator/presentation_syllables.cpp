/*
 * Scans the kiosk's Johab texts byte by byte and turns each complete syllable into its index from
 * U+AC00, with one set shared across all the texts so that a repeat is dropped wherever it occurs.
 */
#include "presentation_syllables.hpp"

#include <set>

#include "kiosk/hangul/hangul_composer.hpp"
#include "kiosk/hangul/johab_ranges.hpp"
#include "kiosk/hangul/johab_string.hpp"
#include "kiosk/presentation/texts.hpp"

namespace glyph_tools {

namespace {

void CollectSyllables(const hangul::JohabString& text, std::vector<int>& out, std::set<int>& seen) {
  for (int p = 0; p < text.length; ++p) {
    const std::uint8_t lead = text.bytes[p];
    if (lead < 0x80) continue;
    if (p + 1 >= text.length) break;
    // The second byte is consumed before the lead is judged, so a two-byte character that is no
    // syllable is skipped whole and its second byte is never taken for a lead.
    const std::uint8_t second = text.bytes[++p];
    if (!hangul::kSyllableLeads.Holds(lead)) continue;
    const hangul::JamoChoice c = hangul::ChooseJamo(lead, second);
    if (c.initial == 0 || c.medial == 0) continue;  // a lone jamo, no syllable
    // Initial and medial count from 1 here, and final 0 means none: 3, 1, 1 gives (2 x 21 + 0) x
    // 28 + 1 = 1177, which is U+B099.
    const int index = ((c.initial - 1) * 21 + (c.medial - 1)) * 28 + c.final;
    if (seen.insert(index).second) out.push_back(index);
  }
}

}  // namespace

std::vector<int> PresentationSyllables() {
  std::vector<int> out;
  std::set<int> seen;
  for (const presentation::TextLine& line : presentation::TextLines) {
    CollectSyllables(line.text, out, seen);
  }
  CollectSyllables(presentation::MenuPromptText, out, seen);
  CollectSyllables(presentation::PageEndText, out, seen);
  CollectSyllables(presentation::NoticeLine.text, out, seen);
  return out;
}

}  // namespace glyph_tools
