// The glyph store: the built-in Hangul and Latin sets in slot 0 of their two-slot buffers,
// and the optional glyph files "HSpe.Fnt" (symbols), "Special.Fnt" (special characters) and
// "HanJa.Fnt" (Hanja, read one glyph at a time when drawn).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hangul {

inline constexpr std::uint16_t FontLoadError = 2;

struct HanjaSlot {
  std::uint16_t code;
  std::uint8_t glyph[32];
};

struct HanjaCacheRecord {
  HanjaSlot* slots;  // 512 of them
  std::uint16_t count;
};

struct GlyphStoreRecord {
  std::uint8_t* initials;  // 2 slots x 5,120 bytes: slot * 5120 + variant * 640 + index * 32
  std::uint8_t* medials;   // 2 slots x 2,816 bytes: slot * 2816 + variant * 704 + index * 32
  std::uint8_t* finals;    // 2 slots x 3,584 bytes: slot * 3584 + variant * 896 + index * 32
  std::uint8_t* latin;     // 2 slots x 4,096 bytes: slot * 4096 + code * 16
  std::uint8_t* symbols;   // 128 glyphs of 32 bytes
  std::uint8_t* specials;  // the data of "Special.Fnt", specialsSize bytes
  std::uint32_t specialsSize;
  std::string hanjaFileName;
  std::uint8_t hanjaHeaderSkip;
  std::uint8_t symbolsReady;
  std::uint8_t specialsReady;
  std::uint8_t hanjaReady;
  std::uint16_t fontStatus;
  HanjaCacheRecord HanjaCache;
};

extern GlyphStoreRecord GlyphStore;

void InitGlyphStore();
void FreeGlyphStore();
void InstallHangulSet(std::uint8_t slot, const std::uint8_t* source);
void InstallLatinSet(std::uint8_t slot, const std::uint8_t* source);
void LoadSymbolFont(std::string_view name);
void LoadSpecialFont(std::string_view name);
void CheckHanjaFont(std::string_view name);

}  // namespace hangul
