// The booth's text file: the built-in booth written out and read back is the same booth;
// its text becomes Johab as glibc's converter makes it; a table of bad files, each fault at
// its line and column with what to do.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kiosk/hangul/iconv_johab.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/booth_file.hpp"
#include "kiosk/presentation/booth_text.hpp"

namespace {

using presentation::Booth;
using presentation::BoothReading;
using presentation::ReadBoothFile;

// Copies just the first length bytes of the buffer, so two texts compare equal whatever lies
// behind their ends, and a failed comparison prints the bytes themselves.
std::vector<std::uint8_t> Bytes(const hangul::JohabString& text) {
  return {text.bytes.begin(), text.bytes.begin() + text.length};
}

// Checks the encoded bytes and the readable words separately, because they are two stored forms of
// one text and either could go wrong alone. Both checks are EXPECT, so a difference in one still
// lets the other report.
void ExpectSameText(const presentation::BoothText& a, const presentation::BoothText& b) {
  EXPECT_EQ(Bytes(a.text), Bytes(b.text));
  EXPECT_EQ(a.words, b.words);
}

// The built-in booth is written as text, parsed again and compared field by field, so a setting
// that the writer drops or the reader puts in the wrong field shows up as a difference from the
// original.
TEST(BoothFileTest, TheBuiltInBoothWrittenAndReadBackIsTheSameBooth) {
  const Booth& built = presentation::BuiltInBooth();
  const BoothReading read = ReadBoothFile(presentation::WriteBoothFile(built));
  // Reports each fault with its place in the written text before the size check below. A reading
  // with faults has no screens, so that check alone would show a wrong count and not the reason.
  for (const auto& fault : read.faults) ADD_FAILURE() << Describe("BOOTH.TXT", fault);
  const Booth& back = read.booth;
  // This must be an ASSERT: the loop runs over the built-in booth's screens and uses the same
  // index into those read back, which would run past the end if there were fewer.
  ASSERT_EQ(back.screens.size(), built.screens.size());
  ExpectSameText(back.menuPrompt, built.menuPrompt);
  ExpectSameText(back.pageEnd, built.pageEnd);
  ExpectSameText(back.notice, built.notice);
  int lines = 0;
  for (std::size_t s = 0; s < built.screens.size(); ++s) {
    const auto& a = back.screens[s];
    const auto& b = built.screens[s];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.picture, b.picture);
    EXPECT_EQ(a.hasTitle, b.hasTitle);
    EXPECT_EQ(a.promptFg, b.promptFg);
    EXPECT_EQ(a.promptBg, b.promptBg);
    // Stops here for the same reason as the screen count, and names the screen, since the loop
    // index says little to someone reading the failure.
    ASSERT_EQ(a.lines.size(), b.lines.size()) << b.name;
    // The index i starts again for each screen, while the counter lines goes on across the whole
    // booth for the total checked at the end.
    for (std::size_t i = 0; i < b.lines.size(); ++i, ++lines) {
      const auto& la = a.lines[i];
      const auto& lb = b.lines[i];
      EXPECT_EQ(la.number, lb.number);
      EXPECT_EQ(la.words, lb.words);
      EXPECT_EQ(Bytes(la.line.text), Bytes(lb.line.text)) << "line " << lb.number;
      // The six numbers stand in the order the text file gives them: column, row, foreground,
      // background, row delay, after delay. Comparing them as one list makes a failure print both
      // full sets, so two swapped values are easy to see.
      EXPECT_EQ(std::vector<int>({la.line.col, la.line.row, la.line.fg, la.line.bg,
                                  la.line.rowDelay, la.line.afterDelay}),
                std::vector<int>({lb.line.col, lb.line.row, lb.line.fg, lb.line.bg,
                                  lb.line.rowDelay, lb.line.afterDelay}));
    }
    ASSERT_EQ(a.items.size(), b.items.size()) << b.name;
    for (std::size_t i = 0; i < b.items.size(); ++i) {
      EXPECT_EQ(a.items[i].key, b.items[i].key);
      EXPECT_EQ(a.items[i].line, b.items[i].line);
      EXPECT_EQ(a.items[i].screen, b.items[i].screen);
    }
  }
  // Comparing a booth with its own copy cannot notice a line absent from both. This total ties the
  // loop to a fixed count, so lines lost from the built-in booth fail here.
  EXPECT_EQ(lines, presentation::TextLineCount);
}

// Every modern syllable, the compatibility jamo and printable ASCII but the backslash, as
// glibc encodes them.
TEST(BoothFileTest, TextBecomesTheJohabThatIconvGives) {
  // Collects 11172 syllables, 51 jamo and 94 ASCII characters, 11317 in all. The backslash is left
  // out because the booth's reader refuses it: its code draws the won sign.
  std::u32string text;
  for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) text += c;
  for (char32_t c = 0x3131; c <= 0x3163; ++c) text += c;
  for (char32_t c = 0x20; c < 0x7F; ++c) {
    if (c != U'\\') text += c;
  }
  // Without a JOHAB converter on the system there is nothing to compare with, so the test fails
  // here with a clear cause and not later on an empty result.
  ASSERT_TRUE(hangul_test::IconvHas("JOHAB"));
  // Works in blocks of 100 characters, since a line holds at most 255 bytes and 100 two-byte
  // characters take 200. The last block has the 17 characters left over; substr shortens it by
  // itself.
  for (std::size_t from = 0; from < text.size(); from += 100) {
    const std::u32string part = text.substr(from, 100);
    std::string utf8;
    for (char32_t c : part) {
      if (c < 0x80) {
        utf8 += static_cast<char>(c);
      } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | c >> 6);
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        // A shift binds tighter than |, so the top four bits go into the first byte and six into
        // each of the next two. For U+AC00 that gives EA, B0, 80. No longer form is needed, as the
        // highest character here is U+D7A3.
        utf8 += static_cast<char>(0xE0 | c >> 12);
        utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    const auto oracle = hangul_test::IconvEncode("JOHAB", part);
    // Names the block by its first character in hex; the character at fault is within the 100 from
    // there.
    ASSERT_TRUE(oracle.has_value()) << "from U+" << std::hex << static_cast<unsigned>(part[0]);
    const presentation::EncodedText ours = presentation::EncodeBoothText(utf8);
    EXPECT_TRUE(ours.faults.empty());
    // The byte count is a result of its own beside the stored text, so it is checked against the
    // converter's size as well as the bytes.
    EXPECT_EQ(ours.bytes, oracle->size());
    EXPECT_EQ(Bytes(ours.johab), *oracle)
        << "from U+" << std::hex << static_cast<unsigned>(part[0]);
  }
}

// A small booth that reads without a fault; each case below changes one of its lines.
const std::vector<std::string> kGood = {
    "# a comment",                                    // 1
    "menu prompt = \"번호를 누르세요\"",              // 2
    "[MainMenu]",                                     // 3
    "picture = SEA.PCX",                              // 4
    "title = 0 0 15 80 30 0 \"  누리샘  \"",          // 5
    "item 1 Page = 20 6 15 1 0 0 \"(1) 똠방각하 \"",  // 6
    "line = 20 20 10 1 0 0 \"안녕\"",                 // 7
    "[Page]",                                         // 8
    "picture = Logo.PCX",                             // 9
    "prompt = 15 200",                                // 10
    "line = 9 2 0 60 20 150 \"Hello, 누리샘\"",       // 11
};

// Ends each line with a newline, the last one too, so element n - 1 of the vector is line n of the
// file. The line numbers in the expected faults rest on this.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Shows that the unchanged small booth has no fault, so a fault in a case below comes from that
// case's edit. It also pins down how the parts refer to each other by index.
TEST(BoothFileTest, TheSmallBoothReadsAsWritten) {
  const BoothReading read = ReadBoothFile(Joined(kGood));
  for (const auto& fault : read.faults) ADD_FAILURE() << Describe("BOOTH.TXT", fault);
  ASSERT_EQ(read.booth.screens.size(), 2u);
  const auto& main = read.booth.screens[0];
  EXPECT_TRUE(main.hasTitle);
  // The title, the item's text and the plain line all count as lines of the screen, in file order,
  // so the item's text is at index 1.
  ASSERT_EQ(main.lines.size(), 3u);
  EXPECT_EQ(main.lines[1].words, "(1) 똠방각하");
  // The words lose the space at the end but the encoded text keeps it: "(1) " is 4 bytes, the four
  // syllables take 2 each, and the closing space is 1, 13 in all.
  EXPECT_EQ(main.lines[1].line.text.length, 4 + 8 + 1);
  EXPECT_EQ(main.lines[2].number, 2);
  ASSERT_EQ(main.items.size(), 1u);
  EXPECT_EQ(main.items[0].key, '1');
  EXPECT_EQ(main.items[0].line, 1);
  EXPECT_EQ(main.items[0].screen, 1);
  EXPECT_EQ(read.booth.menuPrompt.words, "번호를 누르세요");
  // The small booth does not set this text, and a setting left out keeps the built-in one.
  ExpectSameText(read.booth.pageEnd, presentation::BuiltInBooth().pageEnd);
  // The second screen has no items, which here makes it a page. Its 200 comes from the second
  // number of the prompt setting and is more than a signed byte can hold.
  EXPECT_TRUE(read.booth.screens[1].IsPage());
  EXPECT_EQ(read.booth.screens[1].promptBg, 200);
}

// One edit to the good booth and the first fault it must give. Line and column count from 1, and
// the column counts characters, not bytes.
struct BadFile {
  int line;           // of kGood to replace (from 1), or 0 to add at the end
  std::string text;   // the new line; empty removes it
  std::string fault;  // "LINE:COLUMN: message"
};

// GoogleTest finds this by its name and argument type when it prints a parameter. It writes the
// expected fault alone, which identifies the case and keeps a text of over 256 KiB out of the
// output.
void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.fault;
}

class BadFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, IsRefusedWithTheFaultAtItsLineAndColumn) {
  const BadFile& bad = GetParam();
  std::vector<std::string> lines = kGood;
  if (bad.line == 0) {
    lines.push_back(bad.text);
  } else if (bad.text.empty()) {
    lines.erase(lines.begin() + bad.line - 1);
  } else {
    lines[bad.line - 1] = bad.text;
  }
  const BoothReading read = ReadBoothFile(Joined(lines));
  // Must stop the test when there are no faults, because the first one is read below.
  ASSERT_FALSE(read.faults.empty()) << bad.fault;
  EXPECT_TRUE(read.booth.screens.empty()) << "a file with faults gives no screens";
  std::vector<std::string> said;
  for (const auto& fault : read.faults) said.push_back(Describe("BOOTH.TXT", fault));
  // Compares the first fault alone, as one edit may lead to others; the full list is printed if it
  // differs.
  EXPECT_EQ(said[0], "BOOTH.TXT:" + bad.fault) << testing::PrintToString(said);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadFileTest,
    testing::Values(
        BadFile{11, "line = 9 2 0 60 20 150 \"Hello 𝄞 누리샘\"",
                "11:31: '𝄞' has no glyph: remove it"},
        BadFile{11, "line = 9 2 0 60 20 150 \"※ 참고\"",
                "11:25: '※' is drawn from the glyph file Special.Fnt, which the pictures folder "
                "does not hold (or the kiosk rejected): add it, or remove the character"},
        BadFile{11, "line = 9 2 0 60 20 150 \"學術\"",
                "11:25: '學' is a Hanja, which the kiosk does not draw: write it in Hangul"},
        BadFile{11, "line = 9 2 0 60 20 150 \"C:\\\"",
                "11:27: '\\' has no glyph (code 5Ch draws the won sign '₩'): remove it"},
        BadFile{11, "line = 9 2 0 60 20 150 \"a\tb\"", "11:26: a tab has no glyph: use spaces"},
        BadFile{11, "line = 9 2 0 60 20 150 \"\xff\"",
                "11:25: these bytes are not UTF-8: save the file as UTF-8"},
        BadFile{11, "line = 9 2 0 60 20 150 \"" + std::string(256, 'x') + "\"",
                "11:25: the text is 256 bytes in the kiosk's code; a line holds 255: shorten it"},
        BadFile{11, "line = 9 2 0 60 20 150 \"" + std::string(72, 'x') + "\"",
                "11:25: the panel ends at x = 656, past the screen (639): shorten the text by 3 "
                "bytes or move it as many columns left"},
        BadFile{11, "line = 9 23 0 60 20 150 \"x\"",
                "11:8: the panel runs into the bottom prompt: use row 22 or less"},
        BadFile{7, "line = 20 14 10 1 0 0 \"안녕\"",
                "7:8: the panel covers the snow box: use row 12 or less, or 19 or more"},
        BadFile{7, "line = 20 7 10 1 0 0 \"안녕\"",
                "7:8: the panel covers that of the line on line 6: move one of them"},
        BadFile{5, "title = 0 0 15 80 30 0 \"" + std::string(41, 'x') + "\"",
                "5:25: the title ends at x = 656, past the screen (640): shorten it by 1 bytes or "
                "move it left"},
        BadFile{11, "line = 9 2 0 300 20 150 \"x\"", "11:14: '300' is not a number from 0 to 255"},
        BadFile{11, "line = 9 2 0 20 150 \"x\"",
                "11:7: expected six numbers before the text: COL ROW FG BG ROWDELAY AFTERDELAY"},
        BadFile{11, "line = 9 2 0 60 20 150 x", "11:7: the text must stand between two '\"'"},
        BadFile{11, "line = 9 2 0 60 20 150 \"x\" y",
                "11:28: nothing may follow the text's closing '\"': remove it"},
        BadFile{9, "picture = ..\\LOGO.PCX",
                "9:11: '..\\LOGO.PCX' is not a DOS file name: use up to 8 letters or digits, a dot "
                "and up to 3 (such as SEA.PCX), in the pictures folder"},
        BadFile{9, "picture = LONGNAME1.PCX",
                "9:11: 'LONGNAME1.PCX' is not a DOS file name: use up to 8 letters or digits, a "
                "dot and up to 3 (such as SEA.PCX), in the pictures folder"},
        BadFile{9, "", "8:1: screen Page has no picture: add 'picture = NAME.PCX'"},
        BadFile{6, "item 1 Pages = 20 6 15 1 0 0 \"(1)\"",
                "6:8: there is no screen named 'Pages': add a section [Pages] or correct the name"},
        BadFile{6, "item 0 Page = 20 6 15 1 0 0 \"(1)\"",
                "6:6: '0' is not an item's key: use a digit from 1 to 9"},
        BadFile{6, "item 1 MainMenu = 20 6 15 1 0 0 \"(1)\"",
                "6:8: an item cannot open the main menu: every screen goes back to it by itself"},
        BadFile{6, "line = 20 6 15 1 0 0 \"(1)\"",
                "3:1: the main menu (the first screen) has no item: add 'item 1 SCREEN = ...'"},
        BadFile{0, "[Other]", "12:1: screen Other has no picture: add 'picture = NAME.PCX'"},
        BadFile{0, "[Page]",
                "12:2: a screen named 'Page' is already on line 8: give this one another name"},
        BadFile{0, "[My Page]",
                "12:2: 'My Page' is not a screen name: use up to 32 letters and digits, starting "
                "with a letter"},
        BadFile{0, "colour = 3",
                "12:1: 'colour' is not a setting of a screen: use picture, prompt, title, line or "
                "item"},
        BadFile{0, "just words",
                "12:1: expected 'setting = value', a [screen] or a # comment: correct or remove "
                "this line"},
        BadFile{0, "title = 0 4 15 80 30 0 \"x\"",
                "12:9: the title must come before the screen's other lines"},
        BadFile{2, "menu prompt = \"" + std::string(81, 'x') + "\"",
                "2:14: the prompt is 81 bytes; 80 fit across the screen: shorten it"},
        BadFile{2, "notice = \"" + std::string(31, 'x') + "\"",
                "2:9: the notice is 31 bytes; 30 fit in the snow box: shorten it"},
        BadFile{2, "picture = SEA.PCX",
                "2:1: 'picture' is not a setting before the first screen: use 'menu prompt', 'page "
                "prompt' or 'notice', or begin a [screen]"},
        // Comments alone would be a good file, but not one of this size.
        BadFile{0, "# " + std::string(256 * 1024, 'x'),
                "1:1: is " + std::to_string(Joined(kGood).size() + 2 + 256 * 1024 + 1) +
                    " bytes; a texts file holds at most 262144: is it the right file?"}));

// With Special.Fnt there, its symbols may be written: two bytes each, as iconv encodes them.
TEST(BoothFileTest, WithTheSpecialGlyphsTheirSymbolsAreWritten) {
  std::vector<std::string> lines = kGood;
  lines[10] = "line = 9 2 0 60 20 150 \"※ ☎ 참고\"";
  const BoothReading read = ReadBoothFile(Joined(lines), true);
  for (const auto& fault : read.faults) ADD_FAILURE() << Describe("BOOTH.TXT", fault);
  ASSERT_EQ(read.booth.screens.size(), 2u);
  const auto oracle = hangul_test::IconvEncode("JOHAB", U"※ ☎ 참고");
  ASSERT_TRUE(oracle.has_value());
  EXPECT_EQ(Bytes(read.booth.screens[1].lines[0].line.text), *oracle);
  EXPECT_EQ(read.booth.screens[1].lines[0].words, "※ ☎ 참고");
}

// Two screens that open each other and nothing else: neither is reached from the main menu.
TEST(BoothFileTest, ALoopOfScreensThatTheMainMenuDoesNotReachIsRefused) {
  std::vector<std::string> lines = kGood;
  lines.push_back("[A]");
  lines.push_back("picture = A.PCX");
  lines.push_back("item 1 B = 20 6 15 1 0 0 \"(1)\"");
  lines.push_back("[B]");
  lines.push_back("picture = B.PCX");
  lines.push_back("item 1 A = 20 6 15 1 0 0 \"(1)\"");
  const BoothReading read = ReadBoothFile(Joined(lines));
  std::vector<std::string> said;
  for (const auto& fault : read.faults) said.push_back(Describe("F", fault));
  // Compares the whole list, so each screen of the loop must be reported once, at its own heading
  // and in file order, with no further fault.
  EXPECT_EQ(said, (std::vector<std::string>{
                      "F:12:1: A cannot be reached from the main menu (its items go round in a "
                      "loop): open it from a screen the main menu reaches",
                      "F:15:1: B cannot be reached from the main menu (its items go round in a "
                      "loop): open it from a screen the main menu reaches"}));
}

}  // namespace
