/*
 * Drives the video BIOS through its interrupt 10h registers and checks the outcome in display
 * memory, the palette and the captured screen. The mode, the window's bank, the palette and the
 * change marks belong to one shared machine, so a test that depends on them powers it on first.
 * Pixels are written through a 64 KiB window that function 4F05h places over display memory, and
 * TakeChanges then reports the rows and columns touched since it was last asked. In AX, 004Fh
 * means done and 014Fh refused, while an unchanged AX means that no VBE answered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "hosts/common/frame.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/chips/dac.hpp"
#include "pc/ports.hpp"
#include "support/dac_registers.hpp"
#include "support/display_memory.hpp"
#include "support/test_machine.hpp"

namespace {

namespace vb = pc::video_bios;

// Int10 works on the registers in place, so the returned copy holds the answers. Registers other
// than these three keep their default values.
pc::Registers Call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t dx = 0) {
  pc::Registers r;
  r.ax = ax;
  r.bx = bx;
  r.dx = dx;
  vb::Int10(r);
  return r;
}

TEST(VideoBiosTest, VbeAnswersPresentUnlessTheHostHasNone) {
  kiosk_test::PowerOnMachine();
  std::array<std::uint8_t, 512> block;
  // A filler that is neither zero nor part of the answer shows which bytes the call wrote: byte
  // 255 must become 0, byte 256 must stay EEh.
  block.fill(0xEE);
  pc::Registers r;
  r.ax = 0x4F00;
  r.esDi = block.data();
  vb::Int10(r);
  EXPECT_EQ(r.ax, 0x004F);
  EXPECT_EQ(std::string(block.begin(), block.begin() + 4), "VESA");
  // The fields are little-endian: bytes 02h, 01h make 0102h, version 1.2.
  EXPECT_EQ(block[4] | block[5] << 8, 0x0102) << "version";
  // 64 blocks of 64 KiB are 4 MiB.
  EXPECT_EQ(block[18] | block[19] << 8, 64) << "display memory in 64 KiB blocks";
  EXPECT_EQ(block[255], 0);
  EXPECT_EQ(block[256], 0xEE) << "a VBE 1.2 block is 256 bytes";

  hosts::HeadlessOptions options;
  options.vesa = false;
  kiosk_test::PowerOnMachine(options);
  block.fill(0xEE);
  // The first call replaced AX with 004Fh, so the function number has to be loaded again.
  r.ax = 0x4F00;
  vb::Int10(r);
  EXPECT_EQ(r.ax, 0x4F00);
  EXPECT_EQ(block[0], 0xEE) << "no VBE, no block";
  // A mode set goes unanswered too, and the machine stays in text mode.
  EXPECT_EQ(Call(0x4F02, 0x101).ax, 0x4F02);
  EXPECT_FALSE(vb::CurrentScreen().graphics);
}

TEST(VideoBiosTest, AModeSetClearsDisplayMemoryAndLoadsTheDefaultPalette) {
  kiosk_test::PowerOnMachine();
  // One byte of memory and one palette register are changed first; otherwise the checks below
  // could pass without the mode set clearing anything.
  kiosk_test::WritableDisplayMemory()[12345] = 7;
  kiosk_test::SetDacRegister(1, 1, 2, 3);
  EXPECT_EQ(Call(0x4F02, 0x101).ax, 0x004F);
  const vb::Screen screen = vb::CurrentScreen();
  EXPECT_TRUE(screen.graphics);
  EXPECT_EQ(screen.width, 640);
  EXPECT_EQ(screen.height, 480);
  EXPECT_EQ(vb::DisplayMemory()[12345], 0);
  EXPECT_EQ(pc::dac::Colours(), pc::dac::DefaultPalette());
  EXPECT_EQ(Call(0x4F02, 0x999).ax, 0x014F);  // a mode the adapter lacks
  Call(0x0003);
  EXPECT_FALSE(vb::CurrentScreen().graphics);
}

// Whatever banks the window wrote, a mode set or a power-on leaves all display memory zero.
TEST(VideoBiosTest, ModeSetsAndPowerOnClearEveryBankTheWindowWrote) {
  // The lambdas capture nothing, so they convert to plain function pointers.
  struct Clear {
    const char* what;
    void (*clear)();
  } const clears[] = {
      {"VBE mode set", [] { Call(0x4F02, 0x101); }},
      {"text mode set", [] { Call(0x0003); }},
      {"power-on", [] { kiosk_test::PowerOnMachine(); }},
  };
  // Banks count from zero, so the last one is the number of windows that fit in memory, less one.
  const std::uint16_t lastBank = vb::kDisplayMemorySize / vb::kWindowSize - 1;
  for (const Clear& c : clears) {
    SCOPED_TRACE(c.what);
    kiosk_test::PowerOnMachine();
    Call(0x4F02, 0x101);
    // The first, a middle and the last bank are each written at both ends of the window, so a
    // clear that stops short of either end is noticed.
    for (const std::uint16_t bank : {std::uint16_t{0}, std::uint16_t{5}, lastBank}) {
      ASSERT_EQ(Call(0x4F05, 0x0000, bank).ax, 0x004F);
      pc::window::WriteByte(0x0000, 1);
      pc::window::WriteByte(0xFFFF, 2);
    }
    Call(0x4F05, 0x0000, 7);  // where the window is left at the clear
    pc::window::WriteByte(0x1234, 3);
    c.clear();
    const std::uint8_t* memory = vb::DisplayMemory();
    // Counting zeros over the whole of memory finds a leftover byte in any bank, not only in those
    // written here.
    EXPECT_EQ(std::count(memory, memory + vb::kDisplayMemorySize, 0), vb::kDisplayMemorySize);
    // And again after a second clear, with the window where the first one left it.
    pc::window::WriteByte(0x0010, 4);
    // The write above followed no bank call. A clear that noted written banks only when the window
    // moves would leave that byte behind.
    c.clear();
    EXPECT_EQ(std::count(vb::DisplayMemory(), vb::DisplayMemory() + vb::kDisplayMemorySize, 0),
              vb::kDisplayMemorySize);
  }
}

TEST(VideoBiosTest, TheDefaultPaletteHasTheEgaColoursGraysAndHueRings) {
  const auto& p = pc::dac::DefaultPalette();
  // The palette is a flat row of red, green and blue values from 0 to 63, so entry 6 is at indexes
  // 18 to 20.
  auto entry = [&](int i) { return std::array<int, 3>{p[i * 3], p[i * 3 + 1], p[i * 3 + 2]}; };
  EXPECT_EQ(entry(1), (std::array<int, 3>{0, 0, 42}));
  // Brown: its green is 21, half of the usual 42, which would give a dark yellow.
  EXPECT_EQ(entry(6), (std::array<int, 3>{42, 21, 0}));
  EXPECT_EQ(entry(15), (std::array<int, 3>{63, 63, 63}));
  // Entries 16 to 31 are the gray ramp, from black to white.
  EXPECT_EQ(entry(16), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(entry(31), (std::array<int, 3>{63, 63, 63}));
  // Each hue ring has 24 entries and starts at blue. The first covers 32 to 55, with red 8 steps
  // on at 40; the next starts at 56, paler because its lowest value is 31 and not 0.
  EXPECT_EQ(entry(32), (std::array<int, 3>{0, 0, 63}));
  EXPECT_EQ(entry(40), (std::array<int, 3>{63, 0, 0}));
  EXPECT_EQ(entry(56), (std::array<int, 3>{31, 31, 63}));
  // Nine rings of 24 from entry 32 end at 247, and the entries after it are black.
  EXPECT_EQ(entry(247), (std::array<int, 3>{11, 12, 16}));
  EXPECT_EQ(entry(255), (std::array<int, 3>{0, 0, 0}));
}

TEST(VideoBiosTest, TheWindowMovesIn64KiBStepsAndRefusesPositionsBeyondMemory) {
  kiosk_test::PowerOnMachine();
  Call(0x4F02, 0x101);
  EXPECT_EQ(Call(0x4F05, 0x0000, 4).ax, 0x004F);
  // 4 * 65536 + AFFFh is 307199, the last pixel of a 640 by 480 screen.
  pc::window::WriteByte(0xAFFF, 9);
  EXPECT_EQ(vb::DisplayMemory()[4 * 65536 + 0xAFFF], 9);
  const std::uint32_t lastBank = vb::kDisplayMemorySize / vb::kWindowSize - 1;
  EXPECT_EQ(Call(0x4F05, 0x0000, static_cast<std::uint16_t>(lastBank)).ax, 0x004F);
  EXPECT_EQ(Call(0x4F05, 0x0000, static_cast<std::uint16_t>(lastBank + 1)).ax, 0x014F);
  // The refused move left the window where it was.
  EXPECT_EQ(vb::WindowBank(), lastBank);
  EXPECT_EQ(Call(0x4F05, 0x0100).dx, lastBank);  // get position
  // A block write at the end of the window stops at its end.
  const std::uint8_t bytes[4] = {1, 2, 3, 4};
  // From FFFEh only two bytes fit, so 1 and 2 are written and 3 and 4 are dropped. The window is
  // on the last bank here, so going on would run past the end of display memory.
  pc::window::Copy(0xFFFE, bytes, 4);
  EXPECT_EQ(vb::DisplayMemory()[vb::kDisplayMemorySize - 1], 2);
}

TEST(VideoBiosTest, RefreshControlBlanksTheScreen) {
  kiosk_test::PowerOnMachine();
  Call(0x4F02, 0x101);
  kiosk_test::WritableDisplayMemory()[0] = 15;
  EXPECT_EQ(hosts::CaptureScreen().At(0, 0), 0xFFFFFFu);
  // Function 12h with BL = 36h: AL = 1 turns the refresh off, 0 turns it on again. Memory keeps
  // its contents, so the same white pixel comes back at the end.
  Call(0x1201, 0x0036);
  EXPECT_TRUE(vb::CurrentScreen().blanked);
  EXPECT_EQ(hosts::CaptureScreen().At(0, 0), 0u);
  Call(0x1200, 0x0036);
  EXPECT_EQ(hosts::CaptureScreen().At(0, 0), 0xFFFFFFu);
}

TEST(DacTest, TheIndexMovesOnAfterEveryThirdDataAccess) {
  kiosk_test::PowerOnMachine();
  namespace io = pc::io;
  io::OutPort(io::kDacWriteIndex, 254);
  // Six values fill two registers after a single index write: 254 gets 1, 2, 3 and 255 gets 4, 5,
  // 6.
  for (const std::uint8_t v : {1, 2, 3, 4, 5, 6}) io::OutPort(io::kDacData, v);
  io::OutPort(io::kDacReadIndex, 255);
  EXPECT_EQ(io::InPort(io::kDacData), 4);
  EXPECT_EQ(io::InPort(io::kDacData), 5);
  EXPECT_EQ(io::InPort(io::kDacData), 6);
  io::OutPort(io::kDacReadIndex, 254);
  EXPECT_EQ(io::InPort(io::kDacData), 1);
  // The registers keep the whole byte; the screen shows the low six bits.
  kiosk_test::SetDacRegister(3, 0xFF, 0x40, 0x3F);
  io::OutPort(io::kDacReadIndex, 3);
  EXPECT_EQ(io::InPort(io::kDacData), 0xFF);
  // The low six bits of FFh, 40h and 3Fh are 3Fh, 0 and 3Fh, which scale to FFh, 0 and FFh.
  EXPECT_EQ(hosts::DacColour(0xFF, 0x40, 0x3F), 0xFF00FFu);
}

}  // namespace

namespace {

// The rows that a write of count bytes at address marks, for a screen of width: every row
// that shares one of the written 64-byte blocks, and no other; the columns are those of the
// blocks within the rows.
TEST(VideoBiosTest, WindowWritesMarkWhatTheyTouchUntilTheHostTakesIt) {
  // The bank is set once per case and a write stops at the window's end, so each case has to fit
  // in one bank. The fourth, 1000 bytes up to 2 * 65536, ends exactly at that edge.
  struct Case {
    int width, height;
    std::uint32_t address;
    std::size_t count;
    bool fill;
  } const cases[] = {
      {640, 480, 0, 1, false},
      {640, 480, 639, 1, false},
      {640, 480, 65536 + 384, 1, false},
      {640, 480, 2 * 65536 - 1000, 1000, true},
      {640, 480, 479 * 640, 640, false},
      {1024, 768, 700'000, 3000, true},
      {800, 600, 599 * 800 + 799, 1, false},
      {640, 480, 300 * 640 + 170, 1, false},
  };
  constexpr std::uint32_t kBlock = 64;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " wide, " + std::to_string(c.count) + " at " +
                 std::to_string(c.address));
    kiosk_test::PowerOnMachine();
    // The 7 is neither of the values TakeChanges stores, so a row it leaves out fails the
    // comparison with 0 or 1.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(c.height), 7);
    // Power-on marks the whole screen. Taking those marks here leaves only the write under test
    // for the later call.
    EXPECT_EQ(vb::TakeChanges(c.width, c.height, rows.data()).rows, c.height) << "after power-on";
    EXPECT_EQ(vb::TakeChanges(c.width, c.height, rows.data()).rows, 0) << "taken";
    Call(0x4F05, 0, static_cast<std::uint16_t>(c.address / vb::kWindowSize));
    const auto offset = static_cast<std::uint16_t>(c.address % vb::kWindowSize);
    const std::vector<std::uint8_t> bytes(c.count, 5);
    if (c.fill) {
      pc::window::Fill(offset, 9, c.count);
    } else if (c.count == 1) {
      pc::window::WriteByte(offset, 9);
    } else {
      pc::window::Copy(offset, bytes.data(), c.count);
    }
    const vb::ChangedArea area = vb::TakeChanges(c.width, c.height, rows.data());
    // The written range is widened to whole blocks, with the end exclusive. Byte 300 * 640 + 170 =
    // 192170 lies in the block from 192128 to 192192, so row 300 is marked with columns 128 to
    // 192.
    const std::uint32_t from = c.address / kBlock * kBlock;
    const std::uint32_t to =
        (static_cast<std::uint32_t>(c.address + c.count - 1) / kBlock + 1) * kBlock;
    int expected = 0;
    int first = c.width, end = 0;
    for (int y = 0; y < c.height; ++y) {
      const auto rowStart = static_cast<std::uint32_t>(y * c.width);
      const std::uint32_t rowEnd = rowStart + c.width;
      const bool touched = rowStart < to && rowEnd > from;
      expected += touched;
      EXPECT_EQ(rows[y], touched ? 1 : 0) << "row " << y;
      if (!touched) continue;
      // A block may begin in the row before, so its start is clipped to this row, and its end
      // likewise on the next line. The result is one column span shared by all the marked rows.
      first = std::min(first, static_cast<int>(std::max(from, rowStart) - rowStart));
      end = std::max(end, static_cast<int>(std::min(to, rowEnd) - rowStart));
    }
    EXPECT_GE(expected, 1);
    EXPECT_EQ(area.rows, expected);
    EXPECT_EQ(area.firstColumn, first);
    EXPECT_EQ(area.endColumn, end);
    EXPECT_EQ(vb::TakeChanges(c.width, c.height, rows.data()).rows, 0) << "taken again";
  }
}

// Writes scattered over the screen, several to a row, across row ends and in rows far apart:
// each row that shares a written block is marked, every other row not, and the columns
// span every written block's part of the marked rows.
TEST(VideoBiosTest, ScatteredWritesMarkEachRowTheyTouch) {
  struct Case {
    int width, height;
    std::vector<std::uint32_t> addresses;
  } const cases[] = {
      {640, 480, {5, 70, 639, 640, 100 * 640 + 320, 101 * 640 + 10, 479 * 640 + 639}},
      {800, 600, {799, 800 + 100, 2 * 65536 + 17, 3 * 65536 - 1, 599 * 800}},
      {1024, 768, {1023, 1024 * 500, 1024 * 500 + 1000, 767 * 1024 + 512}},
      {640, 480, {64 * 1000, 64 * 1000 + 1, 64 * 1001}},
  };
  constexpr std::uint32_t kBlock = 64;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " wide");
    kiosk_test::PowerOnMachine();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(c.height), 7);
    vb::TakeChanges(c.width, c.height, rows.data());
    // One flag per block, so two writes in the same block, such as 64000 and 64001, count once.
    std::vector<bool> written(vb::kChangeBlocks, false);
    for (const std::uint32_t address : c.addresses) {
      Call(0x4F05, 0, static_cast<std::uint16_t>(address / vb::kWindowSize));
      pc::window::WriteByte(static_cast<std::uint16_t>(address % vb::kWindowSize), 9);
      written[address / kBlock] = true;
    }
    const vb::ChangedArea area = vb::TakeChanges(c.width, c.height, rows.data());
    int expected = 0;
    int first = c.width, end = 0;
    for (int y = 0; y < c.height; ++y) {
      const auto rowStart = static_cast<std::uint32_t>(y * c.width);
      bool touched = false;
      // Starts at the block that holds the row's first byte, which may begin in the row above. At
      // 800 wide, the write at 599 * 800 = 479200 is in the block from 479168, so row 598 is
      // marked as well.
      for (std::uint32_t b = rowStart / kBlock; b * kBlock < rowStart + c.width; ++b) {
        if (!written[b]) continue;
        touched = true;
        first = std::min(first, static_cast<int>(std::max(b * kBlock, rowStart) - rowStart));
        end = std::max(end,
                       static_cast<int>(std::min((b + 1) * kBlock, rowStart + c.width) - rowStart));
      }
      expected += touched;
      EXPECT_EQ(rows[y], touched ? 1 : 0) << "row " << y;
    }
    EXPECT_EQ(area.rows, expected);
    EXPECT_EQ(area.firstColumn, first);
    EXPECT_EQ(area.endColumn, end);
  }
}

}  // namespace
