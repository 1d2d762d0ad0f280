// The glyph store: the built-in Hangul and Latin sets in slot 0 of their two-slot buffers,
// and the optional glyph files "HSpe.Fnt" (symbols), "Special.Fnt" (special characters) and
// "HanJa.Fnt" (Hanja, read one glyph at a time when drawn).
//
// A font file is an optional 32-byte header whose first 15 bytes are "HWP Font Editor",
// then 16x16 glyphs of 32 bytes. A file that cannot be opened, or whose data size is not
// the one expected, leaves its ready flag at 0 and sets fontStatus to FontLoadError; once a
// file is open, a failing read ends the program (a file under 32 bytes does so on the
// header read).
//
// Our choices where the file format leaves room:
// - Slot 1 of each two-slot buffer is blank until a set is installed there; installing into
//   a slot above 1 does nothing.
// - "Special.Fnt" is accepted from 37,792 data bytes on. Its data is read with a 16-bit
//   length, so of a file with 65,536 data bytes or more only the first 65,535 are kept;
//   every glyph that a code can name lies within them (see SpecialGlyph).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hangul {

inline constexpr std::uint16_t FontLoadError = 2;

inline constexpr std::uint32_t FontHeaderSize = 32;
inline constexpr std::string_view FontHeaderSignature = "HWP Font Editor";

inline constexpr std::uint32_t SymbolDataSize = 4096;
inline constexpr std::int32_t SpecialDataSizeMin = 37792;
inline constexpr std::uint32_t SpecialDataSizeMax = 65535;
inline constexpr std::uint32_t HanjaDataSize = 156416;  // 4,888 glyphs

inline constexpr std::uint16_t HanjaCacheSlots = 512;
inline constexpr std::uint16_t HanjaCacheSearched = 511;

struct HanjaSlot {
  std::uint16_t code;  // lead byte x 256 + second byte
  std::uint8_t glyph[32];
};
static_assert(sizeof(HanjaSlot) == 34);

struct HanjaCacheRecord {
  HanjaSlot* slots;     // HanjaCacheSlots of them
  std::uint16_t count;  // slots 0 .. count - 1 are searched
};

struct GlyphStoreRecord {
  std::uint8_t* initials;  // 2 slots x 5,120 bytes: slot * 5120 + variant * 640 + index * 32
  std::uint8_t* medials;   // 2 slots x 2,816 bytes: slot * 2816 + variant * 704 + index * 32
  std::uint8_t* finals;    // 2 slots x 3,584 bytes: slot * 3584 + variant * 896 + index * 32
  std::uint8_t* latin;     // 2 slots x 4,096 bytes: slot * 4096 + code * 16
  std::uint8_t* symbols;   // 128 glyphs of 32 bytes
  std::uint8_t* specials;  // the data of "Special.Fnt", specialsSize bytes; null until loaded
  std::uint16_t specialsSize;
  std::string hanjaFileName;     // the name "HanJa.Fnt" was accepted under
  std::uint8_t hanjaHeaderSkip;  // 0 or 32: file offset of the Hanja glyph data
  std::uint8_t symbolsReady;
  std::uint8_t specialsReady;
  std::uint8_t hanjaReady;
  std::uint16_t fontStatus;  // FontLoadError after any failed font file, else 0
  HanjaCacheRecord HanjaCache;
};

extern GlyphStoreRecord GlyphStore;

// Bytes of one slot of each two-slot buffer: the initials' 8 variants of 20, the medials' 4
// of 22 and the finals' 4 of 28 glyphs of 32 bytes; 256 Latin glyphs of 16 bytes.
inline constexpr int InitialSlotBytes = 5120;
inline constexpr int MedialSlotBytes = 2816;
inline constexpr int FinalSlotBytes = 3584;
inline constexpr int LatinSlotBytes = 4096;

// Buffer sizes of the store.
inline constexpr std::uint32_t InitialsSize = 2 * InitialSlotBytes;
inline constexpr std::uint32_t MedialsSize = 2 * MedialSlotBytes;
inline constexpr std::uint32_t FinalsSize = 2 * FinalSlotBytes;
inline constexpr std::uint32_t LatinSize = 2 * LatinSlotBytes;
inline constexpr std::uint32_t SymbolsSize = 4096;

// True when the first 15 of a file's first 32 bytes are the signature (letter case counts).
bool IsFontHeader(const std::uint8_t* first32);

// Program start: the store starts afresh (fontStatus 0, nothing ready), takes its buffers
// from the DOS heap, looks at the three font files, sets the TextStyle defaults and installs
// the built-in sets into slot 0.
void InitGlyphStore();
// Gives every buffer back; the ready flags drop to 0, fontStatus stays.
void FreeGlyphStore();
// source: 11,520 bytes in the BuiltInHangul layout (initials, medials, finals).
void InstallHangulSet(std::uint8_t slot, const std::uint8_t* source);
// source: 4,096 bytes, 256 glyphs of 16 bytes.
void InstallLatinSet(std::uint8_t slot, const std::uint8_t* source);
void LoadSymbolFont(std::string_view name);
void LoadSpecialFont(std::string_view name);
void CheckHanjaFont(std::string_view name);

}  // namespace hangul
