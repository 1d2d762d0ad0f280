/*
 * Checks how the glyph store starts up, accepts or refuses its three font files, installs glyph
 * sets and returns its memory. Each test writes pattern fonts into a fresh fixture folder, which
 * becomes the machine's current directory, and then starts the store, which looks for the files
 * there by name. The outcome is read from the global GlyphStore record and from the free space of
 * the DOS heap. Power-on has to come before the store is started, and a test that starts it
 * repeatedly frees it between passes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "glyph_fixture.hpp"
#include "kiosk/hangul/builtin_glyphs.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "pc/dos/dos.hpp"

namespace {

using hangul::GlyphStore;
using hangul_test::Bytes;
using hangul_test::FontHeader;
using hangul_test::PatternFont;

// Every buffer the store takes at start-up: symbols, the four two-slot buffers, the cache.
constexpr std::size_t kStoreBytes = 4096 + 10240 + 5632 + 7168 + 8192 + 512 * 34;

class GlyphStoreTest : public hangul_test::GlyphFixture {
 protected:
  // Font files that are all accepted, so that a case can spoil exactly one of them.
  void WriteGoodFonts() {
    // In 32-byte glyphs the three sizes are 128 symbols, 1181 specials and 4888 hanja.
    WriteFile("HSpe.Fnt", PatternFont(4096));
    WriteFile("Special.Fnt", PatternFont(37792));
    WriteFile("HanJa.Fnt", PatternFont(156416));
  }
};

TEST_F(GlyphStoreTest, WithoutFontFilesTheStatusIsTwoAndNothingIsReady) {
  Start();
  EXPECT_EQ(GlyphStore.fontStatus, hangul::FontLoadError);
  EXPECT_EQ(GlyphStore.symbolsReady, 0);
  EXPECT_EQ(GlyphStore.specialsReady, 0);
  EXPECT_EQ(GlyphStore.hanjaReady, 0);
  // The specials buffer is taken only for an accepted file, so without one the pointer stays null.
  EXPECT_EQ(GlyphStore.specials, nullptr);
  EXPECT_EQ(GlyphStore.HanjaCache.count, 0);
}

TEST_F(GlyphStoreTest, AllThreeFilesAcceptedLeaveTheStatusAtZero) {
  WriteGoodFonts();
  Start();
  EXPECT_EQ(GlyphStore.fontStatus, 0);
  EXPECT_EQ(GlyphStore.symbolsReady, 1);
  EXPECT_EQ(GlyphStore.specialsReady, 1);
  EXPECT_EQ(GlyphStore.hanjaReady, 1);
  EXPECT_EQ(GlyphStore.hanjaFileName, "HanJa.Fnt");
}

TEST_F(GlyphStoreTest, TextStyleStartsWithItsDefaults) {
  // 7 is not the default of any field, so a field that start-up fails to set stands out.
  hangul::TextStyle = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  Start();
  const hangul::TextStyleRecord& s = hangul::TextStyle;
  EXPECT_EQ(s.latinOnly, 0);
  EXPECT_EQ(s.hanjaOn, 0);
  EXPECT_EQ(s.scaleX, 1);
  EXPECT_EQ(s.scaleY, 1);
  EXPECT_EQ(s.foreground, 15);
  EXPECT_EQ(s.background, 0);
  EXPECT_EQ(s.shadeColour, 10);
  EXPECT_EQ(s.hangulSet, 0);
  EXPECT_EQ(s.latinSet, 0);
  EXPECT_EQ(s.effects, 0);
}

TEST_F(GlyphStoreTest, SlotZeroHoldsTheBuiltInSetsAndSlotOneIsBlank) {
  Start();
  // The built-in set is one block of 11520 bytes: 5120 of initials, 2816 of medials from offset
  // 5120, and 3584 of finals from offset 7936. The store keeps each part in a buffer of its own.
  const std::uint8_t* hangulSet = hangul::BuiltInHangul.data();
  struct Part {
    const char* name;
    const std::uint8_t* buffer;
    const std::uint8_t* builtIn;
    std::size_t slotBytes;
  };
  const Part parts[] = {
      {"initials", GlyphStore.initials, hangulSet, 5120},
      {"medials", GlyphStore.medials, hangulSet + 5120, 2816},
      {"finals", GlyphStore.finals, hangulSet + 7936, 3584},
      {"latin", GlyphStore.latin, hangul::BuiltInLatin.data(), 4096},
  };
  for (const Part& part : parts) {
    for (std::size_t i = 0; i < part.slotBytes; ++i) {
      ASSERT_EQ(part.buffer[i], part.builtIn[i]) << part.name << " slot 0, offset " << i;
      // Slot 1 follows slot 0 directly in the same buffer, so its first medial byte is
      // medials[2816].
      ASSERT_EQ(part.buffer[part.slotBytes + i], 0) << part.name << " slot 1, offset " << i;
    }
  }
}

TEST_F(GlyphStoreTest, InstallingIntoSlotOneLeavesSlotZeroAlone) {
  Start();
  const Bytes hangulSet = PatternFont(11520);
  const Bytes latinSet = PatternFont(4096);
  // One call spreads the block over three buffers, so each part is compared at its own slot size:
  // slot 1 begins at 5120, 2816 and 3584.
  hangul::InstallHangulSet(1, hangulSet.data());
  hangul::InstallLatinSet(1, latinSet.data());
  EXPECT_EQ(std::memcmp(GlyphStore.initials + 5120, hangulSet.data(), 5120), 0);
  EXPECT_EQ(std::memcmp(GlyphStore.medials + 2816, hangulSet.data() + 5120, 2816), 0);
  EXPECT_EQ(std::memcmp(GlyphStore.finals + 3584, hangulSet.data() + 7936, 3584), 0);
  EXPECT_EQ(std::memcmp(GlyphStore.latin + 4096, latinSet.data(), 4096), 0);
  EXPECT_EQ(std::memcmp(GlyphStore.initials, hangul::BuiltInHangul.data(), 5120), 0);
  EXPECT_EQ(std::memcmp(GlyphStore.latin, hangul::BuiltInLatin.data(), 4096), 0);
}

TEST_F(GlyphStoreTest, ASlotAboveOneIsNotInstalled) {
  Start();
  const Bytes before(GlyphStore.latin, GlyphStore.latin + 8192);
  const Bytes initialsBefore(GlyphStore.initials, GlyphStore.initials + 10240);
  const Bytes set = PatternFont(11520);
  // A slot 2 would start at latin + 8192 and initials + 10240, just past the end of the buffers,
  // so these calls must write nothing.
  hangul::InstallHangulSet(2, set.data());
  hangul::InstallLatinSet(2, set.data());
  EXPECT_EQ(Bytes(GlyphStore.latin, GlyphStore.latin + 8192), before);
  EXPECT_EQ(Bytes(GlyphStore.initials, GlyphStore.initials + 10240), initialsBefore);
}

TEST_F(GlyphStoreTest, TheHeaderTestComparesFifteenBytesWithCase) {
  struct Case {
    const char* signature;
    bool header;
  };
  // The 14-letter signature leaves a zero as its fifteenth byte, and the one with a leading space
  // has the right length but is shifted by one. Both must fail.
  const Case cases[] = {
      {"HWP Font Editor", true}, {"HWP font editor", false}, {"hwp Font Editor", false},
      {"HWP Font Edito", false}, {"HWP Font EditoR", false}, {" HWP Font Edito", false},
  };
  for (const Case& c : cases) {
    Bytes header = FontHeader(c.signature);
    EXPECT_EQ(hangul::IsFontHeader(header.data()), c.header) << '"' << c.signature << '"';
    // The 17 bytes after the signature are not looked at.
    std::memset(header.data() + 15, 0xFF, 17);
    EXPECT_EQ(hangul::IsFontHeader(header.data()), c.header) << '"' << c.signature << '"';
  }
}

// dataSize leaves out the 32 header bytes, so a file with a header is 32 bytes longer than the
// number given here.
struct SizeCase {
  bool header;
  std::uint32_t dataSize;
  bool accepted;
};

std::string Describe(const SizeCase& c) {
  return std::to_string(c.dataSize) + " data bytes " + (c.header ? "after a header" : "alone");
}

TEST_F(GlyphStoreTest, SymbolFileIsAcceptedWithExactly4096DataBytes) {
  // The size that counts is what follows the header. 4064 bytes after a header make a file of 4096
  // and are refused; 4128 bytes without a signature are as long as a good file with a header and
  // are refused too.
  const SizeCase cases[] = {
      {false, 4096, true}, {true, 4096, true},   {false, 4128, false}, {false, 4097, false},
      {true, 4097, false}, {false, 4095, false}, {true, 4064, false},  {false, 32, false},
  };
  for (const SizeCase& c : cases) {
    // Restoring all three files on each pass ties fontStatus to the one file overwritten next.
    WriteGoodFonts();
    const Bytes data = PatternFont(c.dataSize);
    WriteFile("HSpe.Fnt", c.header ? PatternFont(c.dataSize, FontHeader()) : data);
    Start();
    EXPECT_EQ(GlyphStore.symbolsReady, c.accepted ? 1 : 0) << Describe(c);
    EXPECT_EQ(GlyphStore.fontStatus, c.accepted ? 0 : hangul::FontLoadError) << Describe(c);
    if (c.accepted) {
      EXPECT_EQ(std::memcmp(GlyphStore.symbols, data.data(), 4096), 0)
          << Describe(c) << ": symbols differ from the file's data";
    }
    FreeStore();
  }
}

TEST_F(GlyphStoreTest, SpecialFileIsAcceptedFrom37792DataBytes) {
  struct Case {
    SizeCase size;
    std::uint16_t kept;
  };
  // 37792 is a minimum here, not an exact size, and the kept size is a 16-bit number. From 65536
  // bytes on, the first 65535 after any header are kept and the rest is dropped.
  const Case cases[] = {
      {{false, 37791, false}, 0},   {{false, 37792, true}, 37792}, {{true, 37791, false}, 0},
      {{true, 37792, true}, 37792}, {{false, 65535, true}, 65535}, {{false, 65536, true}, 65535},
      {{true, 70000, true}, 65535}, {{false, 4096, false}, 0},
  };
  for (const Case& c : cases) {
    WriteGoodFonts();
    const Bytes data = PatternFont(c.size.dataSize);
    WriteFile("Special.Fnt", c.size.header ? PatternFont(c.size.dataSize, FontHeader()) : data);
    PowerOn();
    // Measured between power-on and start-up, so that the difference is the store's own use.
    const std::size_t heapBefore = pc::dos::HeapFree();
    InitStore();
    const std::size_t taken = heapBefore - pc::dos::HeapFree();
    EXPECT_EQ(GlyphStore.specialsReady, c.size.accepted ? 1 : 0) << Describe(c.size);
    EXPECT_EQ(GlyphStore.fontStatus, c.size.accepted ? 0 : hangul::FontLoadError)
        << Describe(c.size);
    EXPECT_EQ(GlyphStore.specialsSize, c.kept) << Describe(c.size);
    // A refused file must cost no heap, as kept is then 0. The start-up buffers alone are 52736
    // bytes, so a file of 65536 brings the total to 52736 + 65535 = 118271.
    EXPECT_EQ(taken, kStoreBytes + c.kept) << Describe(c.size) << ": heap bytes taken";
    if (c.size.accepted) {
      EXPECT_EQ(std::memcmp(GlyphStore.specials, data.data(), c.kept), 0)
          << Describe(c.size) << ": specials differ from the file's data";
    } else {
      EXPECT_EQ(GlyphStore.specials, nullptr) << Describe(c.size);
    }
    FreeStore();
    EXPECT_EQ(pc::dos::HeapFree(), heapBefore) << Describe(c.size) << ": heap after free";
  }
}

TEST_F(GlyphStoreTest, HanjaFileIsCheckedBySizeAndKeepsItsHeaderSkip) {
  struct Case {
    const char* signature;  // nullptr: no header
    std::uint32_t dataSize;
    bool accepted;
    std::uint8_t skip;
  };
  // Without a matching signature the would-be header counts as data: 32 + 156416 = 156448 bytes,
  // which is refused with a skip of 0. With a matching one the skip stays 32 even if the size is
  // then refused.
  const Case cases[] = {
      {"HWP Font Editor", 156416, true, 32},
      {nullptr, 156416, true, 0},
      {"HWP font editor", 156416, false, 0},
      {"HWP Font Editor", 156415, false, 32},
      {"HWP Font Editor", 156448, false, 32},
      {nullptr, 156448, false, 0},
      {nullptr, 156384, false, 0},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.signature ? c.signature : "no header") + ", " +
                             std::to_string(c.dataSize) + " bytes after it";
    WriteGoodFonts();
    WriteFile("HanJa.Fnt",
              PatternFont(c.dataSize, c.signature ? FontHeader(c.signature) : Bytes{}));
    Start();
    EXPECT_EQ(GlyphStore.hanjaReady, c.accepted ? 1 : 0) << what;
    EXPECT_EQ(GlyphStore.hanjaHeaderSkip, c.skip) << what;
    EXPECT_EQ(GlyphStore.fontStatus, c.accepted ? 0 : hangul::FontLoadError) << what;
    EXPECT_EQ(GlyphStore.hanjaFileName, c.accepted ? "HanJa.Fnt" : "") << what;
    EXPECT_EQ(GlyphStore.HanjaCache.count, 0) << what << ": no glyph is read at the check";
    FreeStore();
  }
}

TEST_F(GlyphStoreTest, TheStoreTakesItsBuffersFromTheHeapAndGivesThemBack) {
  WriteGoodFonts();
  PowerOn();
  const std::size_t before = pc::dos::HeapFree();
  InitStore();
  EXPECT_EQ(before - pc::dos::HeapFree(), kStoreBytes + 37792);
  FreeStore();
  EXPECT_EQ(pc::dos::HeapFree(), before);
  EXPECT_EQ(GlyphStore.latin, nullptr);
  EXPECT_EQ(GlyphStore.specials, nullptr);
  EXPECT_EQ(GlyphStore.symbolsReady, 0);
  EXPECT_EQ(GlyphStore.fontStatus, 0) << "fontStatus outlives the store";
}

TEST_F(GlyphStoreTest, ASecondSpecialLoadReplacesTheFirst) {
  WriteGoodFonts();
  Start();
  // Taken after the first load, so the 37792 bytes of the first font are already in use.
  const std::size_t heapBefore = pc::dos::HeapFree();
  WriteFile("Other.Fnt", PatternFont(40000, FontHeader()));
  hangul::LoadSpecialFont("Other.Fnt");
  EXPECT_EQ(GlyphStore.specialsSize, 40000);
  // The growth is 2208 bytes. It would be 40000 if the first buffer were not given back.
  EXPECT_EQ(heapBefore - pc::dos::HeapFree(), 40000u - 37792u);
}

using GlyphStoreDeathTest = GlyphStoreTest;

// EXPECT_EXIT runs the start in a child process, so the parent never has a started store and
// TearDown frees nothing.
TEST_F(GlyphStoreDeathTest, AFontFileShorterThanItsHeaderEndsTheProgram) {
  for (const char* name : {"HanJa.Fnt", "HSpe.Fnt", "Special.Fnt"}) {
    // 31 is one byte short of a full header, the longest file that must still fail this way.
    for (std::uint32_t size : {10u, 31u}) {
      // With the other fonts gone, the short file alone can cause the exit.
      RemoveFile("HanJa.Fnt");
      RemoveFile("HSpe.Fnt");
      RemoveFile("Special.Fnt");
      WriteFile(name, PatternFont(size));
      EXPECT_EXIT(Start(), ::testing::ExitedWithCode(100), "Runtime error 100")
          << name << " of " << size << " bytes";
    }
  }
}

TEST_F(GlyphStoreDeathTest, AnExhaustedHeapEndsTheProgramWith203) {
  // One byte less than the start-up buffers need. The folder holds no fonts, so those buffers are
  // the whole demand, and the limit has to be set after power-on but before the store starts.
  EXPECT_EXIT(
      {
        PowerOn();
        pc::dos::SetHeapSize(kStoreBytes - 1);
        InitStore();
      },
      ::testing::ExitedWithCode(203), "Runtime error 203");
}

}  // namespace
