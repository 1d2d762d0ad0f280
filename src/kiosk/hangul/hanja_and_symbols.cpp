#include "kiosk/hangul/hanja_and_symbols.hpp"

#include <cstring>

#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/johab_ranges.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "pc/dos/dos.hpp"

namespace hangul {

// A box with both diagonals; two bytes a row, left byte first.
const std::array<std::uint8_t, 32> MissingGlyph = {
    0x00, 0x00,  // row 0
    0x7F, 0xFE,  // row 1
    0x60, 0x06,  // row 2
    0x50, 0x0A,  // row 3
    0x48, 0x12,  // row 4
    0x44, 0x22,  // row 5
    0x42, 0x42,  // row 6
    0x41, 0x82,  // row 7
    0x41, 0x82,  // row 8
    0x42, 0x42,  // row 9
    0x44, 0x22,  // row 10
    0x48, 0x12,  // row 11
    0x50, 0x0A,  // row 12
    0x60, 0x06,  // row 13
    0x7F, 0xFE,  // row 14
    0x00, 0x00,  // row 15
};

namespace {

namespace dos = pc::dos;

constexpr std::uint32_t kGlyphBytes = 32;
constexpr int kGlyphsPerLead = 188;
// DOS's "file not found", the report when the Hanja file has gone since it was checked.
constexpr int kErrorFileNotFound = 2;

void CopyMissing(std::uint8_t* glyph) {
  std::memcpy(glyph, MissingGlyph.data(), kGlyphBytes);
}

bool IsCodeSecondByte(std::uint8_t second) {
  return (second >= 0x31 && second <= 0x7E) || (second >= 0x91 && second <= 0xFE);
}

}  // namespace

int SecondByteColumn(std::uint8_t second) {
  return second <= 0x7E ? second - 0x31 : second - 0x43;
}

void SymbolGlyph(std::uint8_t second, std::uint8_t* glyph) {
  if (second < 0x80 && GlyphStore.symbolsReady != 0) {
    std::memcpy(glyph, GlyphStore.symbols + second * kGlyphBytes, kGlyphBytes);
  } else {
    CopyMissing(glyph);
  }
}

void SpecialGlyph(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph) {
  if (GlyphStore.specialsReady == 0 || !kSpecialLeads.Holds(lead) || !IsCodeSecondByte(second)) {
    CopyMissing(glyph);
    return;
  }
  const std::uint32_t number = static_cast<std::uint32_t>(
      (lead - kSpecialLeads.first) * kGlyphsPerLead + SecondByteColumn(second));
  const std::uint32_t offset = number * kGlyphBytes;
  if (offset + kGlyphBytes > GlyphStore.specialsSize) {
    CopyMissing(glyph);
    return;
  }
  std::memcpy(glyph, GlyphStore.specials + offset, kGlyphBytes);
}

void HanjaGlyph(std::uint8_t lead, std::uint8_t second, std::uint8_t* glyph) {
  if (TextStyle.hanjaOn == 0 || GlyphStore.hanjaReady == 0 || !kHanjaLeads.Holds(lead)) {
    CopyMissing(glyph);
    return;
  }
  HanjaCacheRecord& cache = GlyphStore.HanjaCache;
  const std::uint16_t key = static_cast<std::uint16_t>(lead * 256 + second);
  for (std::uint16_t i = 0; i < cache.count; ++i) {
    if (cache.slots[i].code == key) {
      std::memcpy(glyph, cache.slots[i].glyph, kGlyphBytes);
      return;
    }
  }

  const dos::FileHandle file = dos::OpenForReading(GlyphStore.hanjaFileName);
  if (file == dos::kNoFile) dos::RunTimeError(kErrorFileNotFound);
  const std::int32_t number =
      (lead - kHanjaLeads.first) * kGlyphsPerLead + SecondByteColumn(second);
  // A negative number wraps to a position far past the end, where the read comes up short.
  const std::uint32_t position =
      static_cast<std::uint32_t>(number) * kGlyphBytes + GlyphStore.hanjaHeaderSkip;
  HanjaSlot& slot = cache.slots[cache.count];
  dos::Seek(file, position);
  dos::BlockRead(file, slot.glyph, kGlyphBytes);
  std::memcpy(glyph, slot.glyph, kGlyphBytes);
  dos::Close(file);
  slot.code = key;
  // The last slot is written but never searched: once full, each miss is read again.
  if (cache.count < HanjaCacheSearched) ++cache.count;
}

}  // namespace hangul
