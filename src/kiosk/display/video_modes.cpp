/*
 * Drives the display through BIOS interrupt 10h and plots single pixels through the banked window.
 * DetectVesa has to run first, because SelectMode returns at once while vesaPresent is 0.
 * SelectMode copies a table row into VideoState, and SetBank and PutPixel read that record to
 * decide whether to act, where to clip and how to address.
 */
#include "kiosk/display/video_modes.hpp"

#include "events/events.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/publish.hpp"

namespace display {

namespace {
// VBE returns 4Fh in AL for a supported function and 00h in AH for success, so one compare tests
// both.
constexpr std::uint16_t kVbeSupported = 0x004F;
}

// Rows 2 to 6 hold the fewest 64 KiB banks that cover width x height; row 7 stores 0.
const std::array<ModeEntry, 8> ModeTable = {{
    {0x0003, 0, 0, 0, 0},
    {0x0003, 0, 0, 1, 0},
    {0x002D, 640, 350, 4, 1},
    {0x0100, 640, 400, 4, 1},
    {0x0101, 640, 480, 5, 1},
    {0x0103, 800, 600, 8, 1},
    {0x0105, 1024, 768, 12, 1},
    {0x0107, 1280, 1024, 0, 1},
}};

VideoStateRecord VideoState{};

void ResetVideoState() {
  VideoState = VideoStateRecord{};
}

void DetectVesa() {
  VideoState.vesaBanked = 0;
  VideoState.vesaPresent = 0;
  // 512 bytes hold the controller information block of every VBE version; it is not read.
  std::array<std::uint8_t, 512> controllerInfo{};
  pc::Registers r;
  r.ax = 0x4F00;
  r.esDi = controllerInfo.data();
  pc::video_bios::Int10(r);
  if (r.ax == kVbeSupported) VideoState.vesaPresent = 1;
}

void SelectMode(std::uint8_t index) {
  if (VideoState.vesaPresent == 0) return;
  // The mask keeps the lookup inside the eight rows: index 9 reads row 1.
  const ModeEntry& row = ModeTable[index & 7];
  VideoState.modeIndex = index;
  VideoState.width = row.width;
  VideoState.height = row.height;
  VideoState.bankCount = row.bankCount;
  VideoState.vesaBanked = row.vesa;
  pc::Registers r;
  if (row.vesa == 1) {
    r.ax = 0x4F02;
    r.bx = row.modeNumber;
  } else {
    r.ax = 0x0003;
  }
  pc::video_bios::Int10(r);
  VideoState.graphicsActive = row.vesa;
  pc::Publish(events::ModeSet{index});
}

void SetBank(std::uint8_t bank) {
  if (VideoState.vesaBanked == 0) return;
  pc::Registers r;
  r.ax = 0x4F05;
  r.bx = 0x0000;  // set the position of window A
  r.dx = bank;
  pc::video_bios::Int10(r);
}

void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour) {
  if (VideoState.graphicsActive == 0) return;
  if (x < 0 || x >= VideoState.width || y < 0 || y >= VideoState.height) return;
  const std::uint32_t offset = LinearOffset(x, y);
  // At width 640, pixel (100, 200) has offset 128,100: bank 1, window offset 62,564, which the
  // 16-bit cast below leaves.
  SetBank(static_cast<std::uint8_t>(offset >> 16));
  pc::window::WriteByte(static_cast<std::uint16_t>(offset), colour);
}

}  // namespace display
