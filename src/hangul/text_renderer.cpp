#include "hangul/text_renderer.hpp"

#include <cstring>

#include "display/raster.hpp"
#include "display/video_modes.hpp"
#include "hangul/glyph_store.hpp"
#include "hangul/hangul_composer.hpp"
#include "hangul/other_glyphs.hpp"
#include "hangul/text_style.hpp"
#include "platform/timer.hpp"

namespace hangul {

namespace {

constexpr int kGlyphRows = 16;
constexpr int kColumns = 256;  // column p of the text at index p - 1; p + 1 may be 256
constexpr int kPixelRowBytes = TextWidthLimit - 1;
constexpr std::uint32_t kLatinSlotBytes = 4096;
constexpr std::uint8_t kShadeEffects = EffectShade | EffectShadeAlso;

using GlyphRows = std::uint8_t[kGlyphRows][kColumns];

// The 16x16 glyph of a two-byte code, by its lead byte.
void TwoByteGlyph(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph) {
  if (lead >= 0x84 && lead <= 0xD3) {
    if (TextStyle.hangulSet <= 1) {
      ComposeHangul(lead, second, glyph);
    } else {
      std::memcpy(glyph, MissingGlyph.data(), MissingGlyph.size());
    }
  } else if (lead == 0xD4) {
    SymbolGlyph(second, glyph);
  } else if (lead >= 0xD9 && lead <= 0xDE) {
    SpecialGlyph(lead, second, glyph);
  } else if (lead >= 0xE0 && lead <= 0xF9) {
    HanjaGlyph(lead, second, glyph);
  } else {
    std::memcpy(glyph, MissingGlyph.data(), MissingGlyph.size());
  }
}

void Assemble(const JohabString& text, int length, GlyphRows& rows) {
  int p = 1;
  while (p <= length) {
    const std::uint8_t code = text[p];
    if (TextStyle.latinOnly == 0 && code >= 0x80) {
      std::uint8_t glyph[32];
      if (p < text.length) {
        TwoByteGlyph(code, text[p + 1], glyph);
      } else {
        std::memcpy(glyph, MissingGlyph.data(), MissingGlyph.size());  // no second byte
      }
      for (int r = 0; r < kGlyphRows; ++r) {
        rows[r][p - 1] = glyph[2 * r];
        rows[r][p] = glyph[2 * r + 1];
      }
      p += 2;
    } else {
      if (TextStyle.latinSet <= 1) {
        const std::uint8_t* latin =
            GlyphStore.latin + TextStyle.latinSet * kLatinSlotBytes + code * 16;
        for (int r = 0; r < kGlyphRows; ++r) rows[r][p - 1] = latin[r];
      } else {
        for (int r = 0; r < kGlyphRows; ++r) rows[r][p - 1] = MissingGlyph[2 * r];
      }
      p += 1;
    }
  }
}

// Columns 1..length of one glyph row into pixels, scaleX pixels a bit.
void Expand(const std::uint8_t* row, int length, int scaleX, std::uint8_t clear,
            std::uint8_t* pixels) {
  const std::uint8_t ink = TextStyle.foreground;
  std::uint8_t* out = pixels;
  for (int p = 0; p < length; ++p) {
    const std::uint8_t bits = row[p];
    for (int bit = 7; bit >= 0; --bit) {
      std::memset(out, ((bits >> bit) & 1) != 0 ? ink : clear, static_cast<std::size_t>(scaleX));
      out += scaleX;
    }
  }
}

}  // namespace

void DrawText(std::int16_t x, std::int16_t y, std::uint16_t rowDelay, const JohabString& text) {
  if (GlyphStore.latin == nullptr) return;  // no store, nothing to draw from

  const JohabString copy = text;
  const int scaleX = TextStyle.scaleX < TextScaleXMax ? TextStyle.scaleX : TextScaleXMax;
  const int columnWidth = 8 * scaleX;
  int length = copy.length;
  while (columnWidth * length >= TextWidthLimit) --length;
  const auto width = static_cast<std::uint16_t>(columnWidth * length);

  GlyphRows rows{};
  Assemble(copy, length, rows);

  std::uint8_t pixels[kPixelRowBytes];
  int screenY = y;
  for (int r = 0; r < kGlyphRows; ++r) {
    platform::Delay(rowDelay);
    std::uint8_t* row = rows[r];
    if ((TextStyle.effects & EffectBold) != 0) {
      for (int p = 0; p < length; ++p) row[p] = static_cast<std::uint8_t>(row[p] | (row[p] << 1));
    }
    const bool shaded = (TextStyle.effects & kShadeEffects) != 0 && (r == 1 || r == 14);
    Expand(row, length, scaleX, shaded ? TextStyle.shadeColour : TextStyle.background, pixels);
    for (int repeat = 0; repeat < TextStyle.scaleY; ++repeat) {
      if (screenY >= display::VideoState.height) return;
      if (screenY >= 0) display::CopyRow(x, static_cast<std::int16_t>(screenY), pixels, width);
      ++screenY;
    }
  }
}

}  // namespace hangul
