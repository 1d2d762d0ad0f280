/*
 * Splits the 256 palette indices in two: those the template palette fixes, gathered once on first
 * use, and the remainder, worked out afresh on each call by leaving out the fixed ones, so no
 * index is in both lists.
 */
#include "demo_palette.hpp"

#include <algorithm>

#include "kiosk/pictures/template_palette.hpp"

namespace demo {

const std::vector<FixedEntry>& FixedEntries() {
  static const std::vector<FixedEntry> kFixed = [] {
    std::vector<FixedEntry> entries;
    for (const pictures::TemplateEntry& e : pictures::TemplateEntries()) {
      entries.push_back({e.index, {e.red, e.green, e.blue}});
    }
    return entries;
  }();
  return kFixed;
}

std::vector<std::uint8_t> ArtEntries() {
  const std::vector<FixedEntry>& fixed = FixedEntries();
  std::vector<std::uint8_t> entries;
  for (int i = 0; i < 256; ++i) {
    const bool isFixed =
        std::any_of(fixed.begin(), fixed.end(), [i](const FixedEntry& e) { return e.index == i; });
    if (!isFixed) entries.push_back(static_cast<std::uint8_t>(i));
  }
  return entries;
}

}  // namespace demo
