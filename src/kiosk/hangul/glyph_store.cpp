/*
 * Owns the glyph buffers that the composing and drawing code reads, and fills them from built-in
 * data and optional font files. The loaders share OpenFontFile, which recognises the header and
 * reports where the data starts and how long it is; each loader then judges the size, sets its
 * ready flag and closes the file. InitGlyphStore must run before the other functions have buffers
 * to fill. A failure recorded in fontStatus stays there through later successful loads, until the
 * next InitGlyphStore.
 */
#include "kiosk/hangul/glyph_store.hpp"

#include <cstring>

#include "kiosk/hangul/builtin_glyphs.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "pc/dos/dos.hpp"

namespace hangul {

GlyphStoreRecord GlyphStore{};

namespace {

namespace dos = pc::dos;

constexpr std::size_t kHanjaCacheBytes = sizeof(HanjaSlot) * HanjaCacheSlots;  // 17,408
constexpr std::size_t kMaxNameLength = 255;

// Zeroed, so slot 1 of the two-slot buffers is blank rather than whatever the heap held.
std::uint8_t* TakeBlock(std::size_t size) {
  auto* block = static_cast<std::uint8_t*>(dos::Allocate(size));
  std::memset(block, 0, size);
  return block;
}

// Takes the pointer by reference so that the store's own field becomes null, which the install
// functions test. The size must be the one the block was taken with.
void GiveBack(std::uint8_t*& block, std::size_t size) {
  dos::Free(block, size);
  block = nullptr;
}

// A font file opened and past its header test.
struct FontFile {
  dos::FileHandle file;
  bool hasHeader;
  std::uint32_t dataStart;
  std::uint32_t dataSize;
};

// Longer names are cut to 255 characters without an error.
std::string_view NameOf(std::string_view name) {
  return name.substr(0, kMaxNameLength);
}

// False when the file cannot be opened: that is no error, the store notes it in fontStatus.
bool OpenFontFile(std::string_view name, FontFile& font) {
  font.file = dos::OpenForReading(NameOf(name));
  if (font.file == dos::kNoFile) {
    GlyphStore.fontStatus = FontLoadError;
    return false;
  }
  std::uint32_t size = dos::FileSize(font.file);
  std::uint8_t header[FontHeaderSize];
  dos::BlockRead(font.file, header, FontHeaderSize);  // a shorter file ends the program here
  font.hasHeader = IsFontHeader(header);
  // Without a header, the 32 bytes just read are already glyph data, so callers have to seek back
  // to 0.
  font.dataStart = font.hasHeader ? FontHeaderSize : 0;
  // With a header, a 4,128-byte file counts as 4,096 data bytes, the same as a bare 4,096-byte
  // file.
  if (font.hasHeader) size -= FontHeaderSize;
  font.dataSize = size;
  // The handle stays open on success; the caller must close it.
  return true;
}

}  // namespace

bool IsFontHeader(const std::uint8_t* first32) {
  return std::memcmp(first32, FontHeaderSignature.data(), FontHeaderSignature.size()) == 0;
}

void InitGlyphStore() {
  // Everything starts afresh: no file ready, fontStatus 0, an empty Hanja cache.
  GlyphStore = GlyphStoreRecord{};

  // The buffers come before the loads and installs below, which skip their copy when the target is
  // still null.
  GlyphStore.symbols = TakeBlock(SymbolsSize);
  GlyphStore.initials = TakeBlock(InitialsSize);
  GlyphStore.medials = TakeBlock(MedialsSize);
  GlyphStore.finals = TakeBlock(FinalsSize);
  GlyphStore.latin = TakeBlock(LatinSize);
  GlyphStore.HanjaCache.slots = reinterpret_cast<HanjaSlot*>(TakeBlock(kHanjaCacheBytes));

  CheckHanjaFont("HanJa.Fnt");
  LoadSymbolFont("HSpe.Fnt");
  LoadSpecialFont("Special.Fnt");

  SetTextStyleDefaults();

  InstallHangulSet(0, BuiltInHangul.data());
  InstallLatinSet(0, BuiltInLatin.data());
}

void FreeGlyphStore() {
  GiveBack(GlyphStore.symbols, SymbolsSize);
  GiveBack(GlyphStore.initials, InitialsSize);
  GiveBack(GlyphStore.medials, MedialsSize);
  GiveBack(GlyphStore.finals, FinalsSize);
  GiveBack(GlyphStore.latin, LatinSize);
  // Freed directly because GiveBack accepts only byte pointers, and this one is typed as
  // HanjaSlot.
  dos::Free(GlyphStore.HanjaCache.slots, kHanjaCacheBytes);
  GlyphStore.HanjaCache.slots = nullptr;
  GlyphStore.HanjaCache.count = 0;
  // This block exists only after a successful load, and its length varies, so specialsSize must be
  // read here before it is cleared.
  if (GlyphStore.specials != nullptr) GiveBack(GlyphStore.specials, GlyphStore.specialsSize);
  GlyphStore.specialsSize = 0;
  // Nothing may draw from the released buffers.
  GlyphStore.symbolsReady = 0;
  GlyphStore.specialsReady = 0;
  GlyphStore.hanjaReady = 0;
}

void InstallHangulSet(std::uint8_t slot, const std::uint8_t* source) {
  // Testing initials stands for all three jamo buffers, since they are taken and released
  // together.
  if (slot > 1 || GlyphStore.initials == nullptr) return;
  std::memcpy(GlyphStore.initials + slot * InitialSlotBytes, source, InitialSlotBytes);
  std::memcpy(GlyphStore.medials + slot * MedialSlotBytes, source + InitialSlotBytes,
              MedialSlotBytes);
  // The finals start at byte 7,936 of the source (5,120 + 2,816) and end at 11,520.
  std::memcpy(GlyphStore.finals + slot * FinalSlotBytes,
              source + InitialSlotBytes + MedialSlotBytes, FinalSlotBytes);
}

void InstallLatinSet(std::uint8_t slot, const std::uint8_t* source) {
  if (slot > 1 || GlyphStore.latin == nullptr) return;
  std::memcpy(GlyphStore.latin + slot * LatinSlotBytes, source, LatinSlotBytes);
}

void LoadSymbolFont(std::string_view name) {
  FontFile font;
  if (!OpenFontFile(name, font)) return;
  dos::Seek(font.file, font.dataStart);
  // The size must match exactly, so the read below fills the whole symbol buffer.
  if (font.dataSize == SymbolDataSize && GlyphStore.symbols != nullptr) {
    dos::BlockRead(font.file, GlyphStore.symbols, SymbolDataSize);
    GlyphStore.symbolsReady = 1;
  } else {
    GlyphStore.fontStatus = FontLoadError;
  }
  dos::Close(font.file);
}

void LoadSpecialFont(std::string_view name) {
  FontFile font;
  if (!OpenFontFile(name, font)) return;
  dos::Seek(font.file, font.dataStart);
  // The size is compared as a signed number, so a size of 2 GiB or more is refused.
  if (static_cast<std::int32_t>(font.dataSize) >= SpecialDataSizeMin) {
    // The cap keeps the length within the 16-bit specialsSize: 70,000 data bytes become 65,535.
    const std::uint32_t kept =
        font.dataSize < SpecialDataSizeMax ? font.dataSize : SpecialDataSizeMax;
    if (GlyphStore.specials != nullptr) {
      // The old block goes back under its old size, before specialsSize is overwritten below.
      GiveBack(GlyphStore.specials, GlyphStore.specialsSize);  // a second load replaces it
      GlyphStore.specialsReady = 0;
    }
    GlyphStore.specials = TakeBlock(kept);
    GlyphStore.specialsSize = static_cast<std::uint16_t>(kept);
    dos::BlockRead(font.file, GlyphStore.specials, kept);
    GlyphStore.specialsReady = 1;
  } else {
    // A refused file leaves an earlier successful load in place and still ready.
    GlyphStore.fontStatus = FontLoadError;
  }
  dos::Close(font.file);
}

// Only validates the file and remembers how to find its data; HanjaGlyph reopens it by name on
// each cache miss.
void CheckHanjaFont(std::string_view name) {
  FontFile font;
  if (!OpenFontFile(name, font)) return;
  GlyphStore.hanjaHeaderSkip = font.hasHeader ? FontHeaderSize : 0;
  if (font.dataSize == HanjaDataSize) {
    // Stored as an owned string because the name is needed long after the caller's view may have
    // gone.
    GlyphStore.hanjaFileName = std::string(NameOf(name));
    GlyphStore.hanjaReady = 1;
  } else {
    GlyphStore.fontStatus = FontLoadError;
  }
  dos::Close(font.file);
}

}  // namespace hangul
