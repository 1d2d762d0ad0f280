#include "kiosk/hangul/text_renderer.hpp"

#include <array>
#include <bit>
#include <cstring>

#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/hangul_composer.hpp"
#include "kiosk/hangul/hanja_and_symbols.hpp"
#include "kiosk/hangul/johab_ranges.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "pc/dos/console.hpp"

namespace hangul {

namespace {

constexpr int kGlyphRows = 16;
constexpr int kColumns = 256;  // column p of the text at index p - 1; p + 1 may be 256
constexpr int kPixelRowBytes = TextWidthLimit - 1;
constexpr std::uint8_t kShadeEffects = EffectShade | EffectShadeAlso;

using GlyphRows = std::uint8_t[kGlyphRows][kColumns];

// The 16x16 glyph of a two-byte code, by its lead byte.
void TwoByteGlyph(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph) {
  if (kSyllableLeads.Holds(lead)) {
    if (TextStyle.hangulSet <= 1) {
      ComposeHangul(lead, second, glyph);
    } else {
      std::memcpy(glyph, MissingGlyph.data(), MissingGlyph.size());
    }
  } else if (kSymbolLeads.Holds(lead)) {
    SymbolGlyph(second, glyph);
  } else if (kSpecialLeads.Holds(lead)) {
    SpecialGlyph(lead, second, glyph);
  } else if (kHanjaLeads.Holds(lead)) {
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
            GlyphStore.latin + TextStyle.latinSet * LatinSlotBytes + code * 16;
        for (int r = 0; r < kGlyphRows; ++r) rows[r][p - 1] = latin[r];
      } else {
        for (int r = 0; r < kGlyphRows; ++r) rows[r][p - 1] = MissingGlyph[2 * r];
      }
      p += 1;
    }
  }
}

// Each bit of a byte as a byte of 0xFF (set) or 0x00, the leftmost bit in the lowest byte.
constexpr std::array<std::uint64_t, 256> kBitMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int bit = 0; bit < 8; ++bit) {
      if (((bits >> (7 - bit)) & 1) != 0) masks[bits] |= std::uint64_t{0xFF} << (8 * bit);
    }
  }
  return masks;
}();

// The pixels of each four-bit pattern at one scale and pair of colours: a glyph byte
// becomes two copies from it instead of a fill for every bit.
struct NibblePixels {
  int bytes = 0;  // 4 x scale
  std::uint8_t pixels[16][4 * TextScaleXMax];
};

void MakeNibblePixels(int scaleX, std::uint8_t ink, std::uint8_t clear, NibblePixels& out) {
  out.bytes = 4 * scaleX;
  for (int nibble = 0; nibble < 16; ++nibble) {
    for (int bit = 0; bit < 4; ++bit) {
      const bool set = ((nibble >> (3 - bit)) & 1) != 0;
      std::memset(out.pixels[nibble] + bit * scaleX, set ? ink : clear,
                  static_cast<std::size_t>(scaleX));
    }
  }
}

// Columns 1..length of one glyph row into pixels, scaleX pixels a bit. At scale 1 the eight
// pixels of a byte are one word; wider, they come from table.
void Expand(const std::uint8_t* row, int length, int scaleX, std::uint8_t clear,
            const NibblePixels& table, std::uint8_t* pixels) {
  const std::uint8_t ink = TextStyle.foreground;
  std::uint8_t* out = pixels;
  if (scaleX == 1) {
    const std::uint64_t clearWord = 0x0101010101010101ull * clear;
    const std::uint64_t change = 0x0101010101010101ull * static_cast<std::uint8_t>(ink ^ clear);
    for (int p = 0; p < length; ++p, out += 8) {
      const std::uint64_t eight = clearWord ^ (change & kBitMasks[row[p]]);
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &eight, 8);
      } else {
        const std::uint64_t swapped = __builtin_bswap64(eight);
        std::memcpy(out, &swapped, 8);
      }
    }
    return;
  }
  const auto bytes = static_cast<std::size_t>(table.bytes);
  for (int p = 0; p < length; ++p) {
    std::memcpy(out, table.pixels[row[p] >> 4], bytes);
    std::memcpy(out + bytes, table.pixels[row[p] & 0x0F], bytes);
    out += 2 * bytes;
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

  // Assemble writes every column that is read below: no clearing first.
  GlyphRows rows;
  Assemble(copy, length, rows);

  // The tables for the two kinds of row, made only when the scale calls for them.
  NibblePixels plain, shade;
  const bool shades = (TextStyle.effects & kShadeEffects) != 0;
  if (scaleX > 1) {
    MakeNibblePixels(scaleX, TextStyle.foreground, TextStyle.background, plain);
    if (shades) MakeNibblePixels(scaleX, TextStyle.foreground, TextStyle.shadeColour, shade);
  }

  std::uint8_t pixels[kPixelRowBytes];
  int screenY = y;
  for (int r = 0; r < kGlyphRows; ++r) {
    pc::console::Delay(rowDelay);
    std::uint8_t* row = rows[r];
    if ((TextStyle.effects & EffectBold) != 0) {
      for (int p = 0; p < length; ++p) row[p] = static_cast<std::uint8_t>(row[p] | (row[p] << 1));
    }
    const bool shaded = shades && (r == 1 || r == 14);
    Expand(row, length, scaleX, shaded ? TextStyle.shadeColour : TextStyle.background,
           shaded ? shade : plain, pixels);
    for (int repeat = 0; repeat < TextStyle.scaleY; ++repeat) {
      if (screenY >= display::VideoState.height) return;
      if (screenY >= 0) display::CopyRow(x, static_cast<std::int16_t>(screenY), pixels, width);
      ++screenY;
    }
  }
}

}  // namespace hangul
