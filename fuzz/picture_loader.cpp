// PCX files of any content through LoadPicture, with its settings and arguments chosen by the
// input. A file that ends early ends the program with a run-time error by design (tested
// elsewhere); here the machine's power-off comes back as an exception, so that the fuzzer
// goes on with the next input. The machine is powered on once; each input starts with fresh
// DOS state (no open files, no pending end) and fresh picture settings.
//
// Input: one byte of choices, then the file's bytes.
//   bit 0  applyPalette            bit 1  grayPictures      bit 2  remapPictures
//   bit 3  setNewColours           bits 4-5  nextFreeColour 255, 250, 128 or 16
//   bit 6  twelve more bytes give x, y, firstCol, firstRow, lastCol, lastRow (little-endian)
//   bit 7  unused
#include "kiosk/pictures/picture_loader.hpp"

#include <cstdint>
#include <cstdlib>

#include "fuzz_machine.hpp"
#include "kiosk/display/display_start.hpp"
#include "kiosk/display/palette.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/pictures/palette_adaptation.hpp"
#include "pc/board.hpp"
#include "pc/dos/dos.hpp"

namespace {

std::int16_t Word(const std::uint8_t* p) {
  return static_cast<std::int16_t>(p[0] | p[1] << 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t choices = data[0];
  ++data;
  --size;
  std::int16_t args[6] = {0, 0, 0, 0, 640, 480};
  if ((choices & 0x40) != 0) {
    if (size < 12) return 0;
    for (int k = 0; k < 6; ++k) args[k] = Word(data + 2 * k);
    data += 12;
    size -= 12;
  }

  fuzz::WriteFile("FUZZ.PCX", data, size);

  static fuzz::FuzzHost host;
  static const bool poweredOn = [] {
    pc::PowerOn(host);
    display::StartDisplay();
    display::SelectMode(4);
    return true;
  }();
  (void)poweredOn;
  pc::dos::Reset();
  pc::dos::SetCurrentDirectory(fuzz::MemoryFolder().string());
  pictures::InitPictureSettings();
  pictures::applyPalette = choices & 1;
  pictures::grayPictures = (choices >> 1) & 1;
  pictures::remapPictures = (choices >> 2) & 1;
  pictures::setNewColours = (choices >> 3) & 1;
  const std::uint16_t nextFree[] = {255, 250, 128, 16};
  pictures::nextFreeColour = nextFree[(choices >> 4) & 3];
  try {
    pictures::LoadPicture("FUZZ.PCX", args[0], args[1], args[2], args[3], args[4], args[5],
                          pictures::PicturePalette);
  } catch (const fuzz::PoweredOff& off) {
    // Only the run-time error of a failed read may end a load.
    if (off.status != pc::dos::kErrorDiskRead) std::abort();
  }
  return 0;
}
