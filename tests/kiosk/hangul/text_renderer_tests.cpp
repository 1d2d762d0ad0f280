/*
 * Draws Johab lines with hangul::DrawText and reads the pixels back from display memory to check
 * cutting, clipping, scaling, effects, waits and the glyph source of a code. StartScreen() fills
 * the screen with a value that is neither ink nor paper, so what a line covered can be told from
 * what it left alone. ReadBack() turns pixels into glyph bytes again, which are compared with
 * those of the composer, the store or a pattern font. TextStyle is shared state that DrawText
 * reads, so tests change it after StartScreen(). Waits are measured on the simulated clock,
 * pc::Now().
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "glyph_fixture.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/hangul_composer.hpp"
#include "kiosk/hangul/hanja_and_symbols.hpp"
#include "kiosk/hangul/johab_encoding.hpp"
#include "kiosk/hangul/text_renderer.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/board.hpp"
#include "pc/clock.hpp"
#include "support/display_memory.hpp"

namespace {

using hangul::GlyphStore;
using hangul::JohabString;
using hangul::TextStyle;
using hangul_test::Bytes;
using hangul_test::PatternFont;
using hangul_test::PatternGlyph;

constexpr std::uint8_t kUntouched = 0xEE;  // the screen before a line is drawn
// Ink, paper and the untouched value differ, so a single pixel tells which of the three it is.
constexpr std::uint8_t kInk = 2;
constexpr std::uint8_t kPaper = 1;
constexpr pc::Nanoseconds kMs = 1'000'000;

// Fills bytes from index 0, while text[1] is the first byte when a text is indexed directly. A
// text holds 255 bytes at most, and nothing here checks that.
JohabString Text(std::initializer_list<std::uint8_t> bytes) {
  JohabString text;
  for (std::uint8_t b : bytes) text.bytes[text.length++] = b;
  return text;
}

// The unit is repeated whole, so count times its size has to stay within 255 bytes.
JohabString Repeated(std::initializer_list<std::uint8_t> unit, int count) {
  JohabString text;
  for (int i = 0; i < count; ++i) {
    for (std::uint8_t b : unit) text.bytes[text.length++] = b;
  }
  return text;
}

// The composer itself supplies the expected glyph, so these tests judge where and how it is drawn,
// not its shape.
Bytes Composed(std::uint8_t lead, std::uint8_t second) {
  Bytes glyph(32);
  hangul::ComposeHangul(lead, second, glyph.data());
  return glyph;
}

// A slot is 256 glyphs of 16 bytes: 'H' (48h) is at byte 1,152 of slot 0 and at 5,248 for slot 1.
// It reads the live store, so the store has to be filled first.
Bytes Latin(std::uint8_t code, int slot = 0) {
  const std::uint8_t* glyph = GlyphStore.latin + slot * 4096 + code * 16;
  return Bytes(glyph, glyph + 16);
}

Bytes Missing() {
  return Bytes(hangul::MissingGlyph.begin(), hangul::MissingGlyph.end());
}

// Takes the first byte of each two-byte row, which is pixels 0 to 7.
Bytes LeftHalf(const Bytes& glyph) {
  Bytes half(16);
  for (int r = 0; r < 16; ++r) half[r] = glyph[2 * r];
  return half;
}

// Nothing was drawn, so the time spent is the waits' and the timer ticks' that fell in them.
void ExpectWaited(pc::Nanoseconds spent, int ms) {
  EXPECT_GE(spent, ms * kMs);
  EXPECT_LT(spent, ms * kMs + kMs) << "more than the waits of " << ms << " ms";
}

class TextRendererTest : public hangul_test::GlyphFixture {
 protected:
  // The fill follows Start() to cover whatever that left on the screen. Tests that loop call this
  // again for a fresh screen and style.
  void StartScreen() {
    Start();
    std::memset(kiosk_test::WritableDisplayMemory(), kUntouched, 640 * 480);
    TextStyle.foreground = kInk;
    TextStyle.background = kPaper;
  }

  // The glyph bytes shown at (x, y), columns bytes a row, each bit scaleX x scaleY pixels;
  // fails the test where a block is not one colour, or not the ink or the paper.
  Bytes ReadBack(int x, int y, int columns, int scaleX = 1, int scaleY = 1,
                 std::uint8_t paper = kPaper) {
    Bytes glyph(static_cast<std::size_t>(16 * columns), 0);
    for (int r = 0; r < 16; ++r) {
      for (int c = 0; c < columns * 8; ++c) {
        // The top left pixel of a block sets its colour, and the loops below hold the rest of the
        // block to it. At scale 1 the block is that one pixel.
        const std::uint8_t colour = Pixel(x + c * scaleX, y + r * scaleY);
        EXPECT_TRUE(colour == kInk || colour == paper)
            << "glyph row " << r << ", pixel " << c << ": colour index " << int(colour);
        for (int dy = 0; dy < scaleY; ++dy) {
          for (int dx = 0; dx < scaleX; ++dx) {
            EXPECT_EQ(Pixel(x + c * scaleX + dx, y + r * scaleY + dy), colour)
                << "glyph row " << r << ", pixel " << c << " is not one block";
          }
        }
        if (colour == kInk)
          glyph[r * columns + c / 8] |= static_cast<std::uint8_t>(0x80 >> (c % 8));
      }
    }
    return glyph;
  }

  // How far the line reaches along screen row y, from x 0.
  static int DrawnWidth(int y) {
    // Counts an unbroken run from x 0, so a line that starts further right, or ends left of the
    // screen, measures 0.
    int width = 0;
    while (width < 640 && Pixel(width, y) != kUntouched) ++width;
    return width;
  }

  // Looks at one pixel column and counts its drawn rows down to the bottom; a gap between them
  // does not end the count.
  static int DrawnRows(int x, int y0) {
    int rows = 0;
    for (int y = y0; y < 480; ++y) rows += Pixel(x, y) != kUntouched;
    return rows;
  }
};

TEST_F(TextRendererTest, ALineIsCutBelow1024Pixels) {
  struct Case {
    std::uint8_t scaleX;
    int length;
    int kept;
  };
  // A column is 8 * scaleX pixels and the total must stay below 1,024. At scale 1, 127 columns
  // make 1,016 and are kept, while 128 make exactly 1,024 and lose one. At scale 3, 42 columns
  // make 1,008 and 43 would make 1,032.
  const Case cases[] = {{1, 128, 127}, {1, 127, 127}, {1, 255, 127}, {2, 64, 63},
                        {2, 63, 63},   {3, 43, 42},   {3, 42, 42},   {31, 5, 4}};
  for (const Case& c : cases) {
    StartScreen();
    TextStyle.scaleX = c.scaleX;
    const JohabString text = Repeated({'H'}, c.length);
    // Drawn at x -400 so that the whole width up to 1,023 pixels can be measured on screen.
    hangul::DrawText(-400, 0, 0, text);
    // The widest case is 1,016 - 400 = 616 pixels, which still ends inside the 640 of the screen.
    const int expected = 8 * c.scaleX * c.kept - 400;
    EXPECT_EQ(DrawnWidth(0), expected < 0 ? 0 : expected)
        << "scale " << int(c.scaleX) << ", " << c.length << " bytes: expected " << c.kept
        << " kept";
    FreeStore();
  }
}

TEST_F(TextRendererTest, ACutInsideATwoByteCodeDrawsItsLeftHalf) {
  StartScreen();
  TextStyle.scaleX = 2;
  const JohabString text = hangul::Johab(
      u8"한한한한한한한한한한한한한한한한한한한한한한한한한한한한한한한한");  // 64 bytes
  ASSERT_EQ(text.length, 64);
  hangul::DrawText(-400, 0, 0, text);
  // 64 bytes at 16 pixels would be 1,024, so the last byte goes, and with it the right half of the
  // last syllable.
  EXPECT_EQ(DrawnWidth(0), 63 * 16 - 400);
  // The 63rd column, the left half of the 32nd syllable, ends the line.
  EXPECT_EQ(ReadBack(62 * 16 - 400, 0, 1, 2), LeftHalf(Composed(0xD0, 0x65)));
}

// The wait belongs to the glyph rows and not to the text: 16 rows of 25 ms take 400 ms even with
// nothing to draw.
TEST_F(TextRendererTest, TheEmptyTextDrawsNothingButWaitsSixteenTimes) {
  StartScreen();
  const pc::Nanoseconds start = pc::Now();
  hangul::DrawText(10, 10, 25, JohabString{});
  ExpectWaited(pc::Now() - start, 16 * 25);
  EXPECT_EQ(DrawnRows(10, 0), 0);
}

// The letter is 8 * 2 pixels wide and the syllable 16 * 2, so the line covers x 100 to 147 and
// rows 200 to 231. The pixels just outside must be untouched on all four sides.
TEST_F(TextRendererTest, ALetterAndASyllableAtTwoByTwoAre48By32) {
  StartScreen();
  TextStyle.scaleX = 2;
  TextStyle.scaleY = 2;
  const JohabString text = hangul::Johab(u8"A한");
  ASSERT_EQ(text.length, 3);
  ASSERT_EQ(text[2], 0xD0);
  ASSERT_EQ(text[3], 0x65);
  hangul::DrawText(100, 200, 0, text);
  EXPECT_EQ(ReadBack(100, 200, 1, 2, 2), Latin('A'));
  EXPECT_EQ(ReadBack(116, 200, 2, 2, 2), Composed(0xD0, 0x65));
  for (int y = 199; y <= 232; ++y) {
    const bool inside = y >= 200 && y < 232;
    EXPECT_EQ(Pixel(99, y), kUntouched) << "left of the line, row " << y;
    EXPECT_EQ(Pixel(148, y), kUntouched) << "right of the line, row " << y;
    EXPECT_EQ(Pixel(147, y) != kUntouched, inside) << "last pixel column, row " << y;
  }
  for (int x = 100; x < 148; ++x) {
    EXPECT_EQ(Pixel(x, 199), kUntouched) << "above the line, pixel " << x;
    EXPECT_EQ(Pixel(x, 232), kUntouched) << "below the line, pixel " << x;
  }
}

TEST_F(TextRendererTest, ALineAboveTheScreenDrawsItsLowerRowsAndWaitsForAll) {
  StartScreen();
  const pc::Nanoseconds start = pc::Now();
  hangul::DrawText(0, -5, 100, Text({0xD0, 0x65}));
  const pc::Nanoseconds spent = pc::Now() - start;
  // The upper bound leaves room for the time drawing takes, but not for a seventeenth wait.
  EXPECT_GE(spent, 1600 * kMs);
  EXPECT_LT(spent, 1700 * kMs);
  const Bytes glyph = Composed(0xD0, 0x65);
  // Glyph row 5 lands on screen row 0 and row 15 on screen row 10, so row 11 is the first one
  // untouched.
  for (int r = 5; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      const bool ink = (glyph[2 * r + c / 8] >> (7 - c % 8)) & 1;
      EXPECT_EQ(Pixel(c, r - 5), ink ? kInk : kPaper) << "glyph row " << r << ", pixel " << c;
    }
  }
  EXPECT_EQ(Pixel(0, 11), kUntouched);
}

TEST_F(TextRendererTest, ALineAt470EndsAtTheBottomAfterElevenWaits) {
  StartScreen();
  const pc::Nanoseconds start = pc::Now();
  hangul::DrawText(0, 470, 100, Text({'H', 'H'}));
  const pc::Nanoseconds spent = pc::Now() - start;
  // Rows 0 to 9 fill screen rows 470 to 479. Row 10 is waited for before its position, 480, is
  // found to be off the screen, and the line ends there.
  EXPECT_GE(spent, 1100 * kMs) << "glyph rows 0 to 10 are each waited for";
  EXPECT_LT(spent, 1200 * kMs) << "rows 11 to 15 get no wait";
  EXPECT_EQ(DrawnRows(0, 460), 10);
  const Bytes h = Latin('H');
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 8; ++c) {
      const bool ink = (h[r] >> (7 - c)) & 1;
      EXPECT_EQ(Pixel(c, 470 + r), ink ? kInk : kPaper) << "glyph row " << r << ", pixel " << c;
    }
  }
}

TEST_F(TextRendererTest, ScaleYZeroDrawsNothingAndStillWaits) {
  StartScreen();
  TextStyle.scaleY = 0;
  const pc::Nanoseconds start = pc::Now();
  hangul::DrawText(0, 0, 30, Text({'H', 0xD0, 0x65}));
  ExpectWaited(pc::Now() - start, 16 * 30);
  EXPECT_EQ(DrawnRows(0, 0), 0);
}

TEST_F(TextRendererTest, RowsAppearOneAfterEachWait) {
  // Repeats the steps of StartScreen() because the host that Start() returns is needed for the
  // sampling.
  hosts::HeadlessHost& host = Start();
  std::memset(kiosk_test::WritableDisplayMemory(), kUntouched, 640 * 480);
  TextStyle.foreground = kInk;
  TextStyle.background = kPaper;
  struct Sample {
    pc::Nanoseconds at;
    int rows;
  };
  std::vector<Sample> samples;
  host.periodNs = 10 * kMs;
  // Runs while DrawText is waiting, every 10 ms of simulated time, and notes how many rows are
  // visible at that moment.
  host.onPeriod = [&](pc::Nanoseconds at) { samples.push_back({at, DrawnRows(0, 0)}); };
  const pc::Nanoseconds start = pc::Now();
  hangul::DrawText(0, 0, 100, Text({'H'}));
  // The callback holds references to locals of this test, so it is taken off before they go.
  host.onPeriod = nullptr;
  int checked = 0;
  for (const Sample& s : samples) {
    const pc::Nanoseconds since = s.at - start;
    // Samples within 20 ms of a row change are skipped, since drawing takes time and shifts the
    // changes a little. What is left must match exactly: 250 ms into the line, two rows are there.
    if (since < 0 || since % (100 * kMs) < 20 * kMs || since % (100 * kMs) > 80 * kMs) continue;
    EXPECT_EQ(s.rows, since / (100 * kMs)) << "rows drawn " << since / kMs << " ms into the line";
    ++checked;
  }
  // At least five samples for each of the 16 rows, so that the loop cannot pass by checking
  // nothing.
  EXPECT_GE(checked, 16 * 5);
}

TEST_F(TextRendererTest, LatinOnlyDrawsEveryByteAsALatinGlyph) {
  StartScreen();
  TextStyle.latinOnly = 1;
  hangul::DrawText(0, 0, 0, Text({0xB0, 0xA1}));
  EXPECT_EQ(DrawnWidth(0), 16);
  EXPECT_EQ(ReadBack(0, 0, 1), Latin(0xB0)) << "B0h, the light shade";
  EXPECT_EQ(ReadBack(8, 0, 1), Latin(0xA1));
  TextStyle.latinOnly = 0;
  hangul::DrawText(0, 20, 0, Text({0xB0, 0xA1}));
  EXPECT_EQ(ReadBack(0, 20, 2), Composed(0xB0, 0xA1)) << "B0h A1h as one syllable";
}

TEST_F(TextRendererTest, EachLeadByteDrawsFromItsGlyphSource) {
  WriteFile("HSpe.Fnt", PatternFont(4096));
  WriteFile("Special.Fnt", PatternFont(37792));
  WriteFile("HanJa.Fnt", PatternFont(156416));
  StartScreen();
  TextStyle.hanjaOn = 1;
  struct Case {
    std::uint8_t lead, second;
    Bytes glyph;
  };
  // The cases take both sides of the borders between sources, such as 83h and 84h or DEh and DFh.
  // Codes with no source draw the missing glyph at full width.
  const Case cases[] = {
      {0x80, 0x41, Missing()},
      {0x83, 0xFF, Missing()},
      {0x84, 0x41, Composed(0x84, 0x41)},
      {0x88, 0x61, Composed(0x88, 0x61)},
      {0xD3, 0xBD, Composed(0xD3, 0xBD)},
      {0xD4, 0x41, PatternGlyph(0x41)},
      {0xD4, 0x80, Missing()},
      {0xD5, 0x31, Missing()},
      {0xD8, 0x31, Missing()},
      {0xD9, 0x31, PatternGlyph(0)},
      {0xDE, 0xFE, PatternGlyph(1127)},
      {0xDF, 0x31, Missing()},
      {0xE0, 0x31, PatternGlyph(0)},
      {0xF9, 0xFE, PatternGlyph(4887)},
      {0xFA, 0x31, Missing()},
      {0xFF, 0xFF, Missing()},
  };
  int y = 0;
  for (const Case& c : cases) {
    // The 'H' on either side shows that a code takes two bytes even when its glyph is missing; if
    // one byte were taken, the second 'H' would be displaced.
    hangul::DrawText(0, static_cast<std::int16_t>(y), 0, Text({'H', c.lead, c.second, 'H'}));
    char code[16];
    std::snprintf(code, sizeof code, "%02Xh %02Xh", c.lead, c.second);
    EXPECT_EQ(ReadBack(8, y, 2), c.glyph) << code;
    EXPECT_EQ(ReadBack(24, y, 1), Latin('H')) << "the byte after " << code;
    y += 20;
  }
}

TEST_F(TextRendererTest, ALeadByteAtTheEndOfTheTextDrawsTheMissingGlyphsLeftHalf) {
  StartScreen();
  hangul::DrawText(0, 0, 0, Text({'H', 0xD0}));
  // A lone lead byte has one column of 8 pixels, so half a glyph is drawn and the line ends at 16.
  EXPECT_EQ(DrawnWidth(0), 16);
  EXPECT_EQ(ReadBack(8, 0, 1), LeftHalf(Missing()));
  // A full-length text ending in a lead byte, where no byte follows in the record.
  TextStyle.latinOnly = 0;
  TextStyle.scaleX = 0;
  const pc::Nanoseconds start = pc::Now();
  // 255 bytes are 127 pairs and a lone lead byte in the last place of the record. Scale 0 hides
  // the line, but its 16 waits remain.
  hangul::DrawText(0, 30, 1, Repeated({0xD0}, 255));
  ExpectWaited(pc::Now() - start, 16);
  EXPECT_EQ(DrawnRows(0, 30), 0) << "scale 0 draws nothing";
}

TEST_F(TextRendererTest, AScaleAbove31IsDrawnAs31) {
  StartScreen();
  TextStyle.scaleX = 200;
  hangul::DrawText(-400, 0, 0, Repeated({'H'}, 10));
  // At scale 31 four columns make 992 pixels and five would make 1,240, so ten letters are cut to
  // four.
  EXPECT_EQ(DrawnWidth(0), 248 * 4 - 400) << "four columns of 248 pixels stay below 1,024";
  hangul::DrawText(0, 20, 0, Text({'H'}));
  EXPECT_EQ(ReadBack(0, 20, 1, 31), Latin('H'));
}

TEST_F(TextRendererTest, SlotsAboveOneDrawTheMissingGlyph) {
  StartScreen();
  TextStyle.hangulSet = 2;
  TextStyle.latinSet = 7;
  hangul::DrawText(0, 0, 0, Text({'H', 0xD0, 0x65}));
  // A one-byte code has room for just the left half of the box, while the syllable after it gets
  // the whole.
  EXPECT_EQ(ReadBack(0, 0, 1), LeftHalf(Missing()));
  EXPECT_EQ(ReadBack(8, 0, 2), Missing());
}

TEST_F(TextRendererTest, SlotOneDrawsWhatWasInstalledThere) {
  StartScreen();
  const Bytes set = PatternFont(4096);
  hangul::InstallLatinSet(1, set.data());
  TextStyle.latinSet = 1;
  hangul::DrawText(0, 0, 0, Text({'H'}));
  // The pattern set has different glyphs from slot 0, so a match shows that the slot was chosen
  // and that the code indexes it in steps of 16 bytes.
  EXPECT_EQ(ReadBack(0, 0, 1), Bytes(set.begin() + 'H' * 16, set.begin() + 'H' * 16 + 16));
}

TEST_F(TextRendererTest, ShadeEffectsColourTheClearBitsOfRowsOneAndFourteen) {
  constexpr std::uint8_t kShade = 9;
  struct Case {
    std::uint8_t effects;
    bool shaded;
  };
  // Either of the bits 08h and 10h is enough to shade. E1h sets four other bits and neither of
  // these, so the paper stays plain.
  for (const Case& c : {Case{0x18, true}, Case{0x08, true}, Case{0x10, true}, Case{0x00, false},
                        Case{0x04, false}, Case{0xE1, false}}) {
    StartScreen();
    TextStyle.effects = c.effects;
    TextStyle.shadeColour = kShade;
    hangul::DrawText(0, 0, 0, Text({0xD0, 0x65}));
    const Bytes glyph = Composed(0xD0, 0x65);
    for (int r = 0; r < 16; ++r) {
      // Shading replaces paper and not ink, so strokes that cross rows 1 and 14 keep their colour.
      const std::uint8_t clear = c.shaded && (r == 1 || r == 14) ? kShade : kPaper;
      for (int px = 0; px < 16; ++px) {
        const bool ink = (glyph[2 * r + px / 8] >> (7 - px % 8)) & 1;
        ASSERT_EQ(Pixel(px, r), ink ? kInk : clear)
            << "effects " << std::hex << int(c.effects) << std::dec << ", glyph row " << r
            << ", pixel " << px;
      }
    }
    FreeStore();
  }
}

TEST_F(TextRendererTest, BoldInksTheLeftNeighbourWithinItsByte) {
  StartScreen();
  // Slot 1 glyph 'V': a stroke at pixel 3 in row 0, at pixel 0 in row 1, at 7 in row 2,
  // two pixels apart in row 3.
  Bytes set(4096, 0);
  const std::uint8_t rows[] = {0x10, 0x80, 0x01, 0x14};
  for (int r = 0; r < 16; ++r) set['V' * 16 + r] = rows[r % 4];
  hangul::InstallLatinSet(1, set.data());
  TextStyle.latinSet = 1;
  TextStyle.effects = hangul::EffectBold;
  hangul::DrawText(0, 0, 0, Text({'V', 'V'}));
  // A row becomes itself or-ed with itself shifted left by one: 14h | 28h is 3Ch, which closes the
  // gap between the strokes. 80h has no left neighbour in its byte and stays 80h.
  const std::uint8_t bold[] = {0x30, 0x80, 0x03, 0x3C};
  Bytes expected(16);
  for (int r = 0; r < 16; ++r) expected[r] = bold[r % 4];
  EXPECT_EQ(ReadBack(0, 0, 1), expected);
  EXPECT_EQ(ReadBack(8, 0, 1), expected) << "the second byte: nothing carried across";
  EXPECT_EQ(set['V' * 16], 0x10) << "the caller's glyphs are unchanged";
  EXPECT_EQ(GlyphStore.latin[4096 + 'V' * 16], 0x10) << "the store is unchanged";
}

TEST_F(TextRendererTest, NothingIsDrawnWhileNoGraphicsModeIsActive) {
  // Sets up the machine and the store without Start(), so that no graphics mode is active when the
  // line is drawn. Display memory can still be filled and read here, so a stray write would show.
  PowerOn();
  display::ResetVideoState();
  InitStore();
  std::memset(kiosk_test::WritableDisplayMemory(), kUntouched, 640 * 480);
  hangul::DrawText(0, 0, 0, Text({'H', 0xD0, 0x65}));
  EXPECT_EQ(DrawnRows(0, 0), 0);
}

}  // namespace
