// Code page 437 as the PC's character generator draws it: the Unicode character of each of
// the 256 codes, the control codes 00h..1Fh and 7Fh as their graphic forms.
#pragma once

#include <array>

namespace glyph_tools {

// 00h stays blank (its entry is U+0000, which the Latin set draws as nothing).
extern const std::array<char32_t, 256> kCodePage437;

}  // namespace glyph_tools
