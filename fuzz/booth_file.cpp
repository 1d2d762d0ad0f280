// The booth's texts file, which an exhibitor writes: whatever bytes it holds, the reader takes
// it or names its faults, each at a place in the file, without harm; a file it takes, written
// again, reads back without a fault as a booth that writes the same text.
//
// Input: [flags][file bytes]; flags bit 0: the special characters' glyph file is there.
#include "kiosk/presentation/booth_file.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool specials = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const presentation::BoothReading read = presentation::ReadBoothFile(text, specials);
  if (!read.faults.empty()) {
    for (const presentation::BoothFault& fault : read.faults) {
      if (fault.line < 1 || fault.column < 1 || fault.message.empty()) std::abort();
      if (presentation::Describe("BOOTH.TXT", fault).empty()) std::abort();
    }
    return 0;
  }
  if (read.booth.screens.empty()) std::abort();  // taken, yet no main menu
  const std::string written = presentation::WriteBoothFile(read.booth);
  const presentation::BoothReading again = presentation::ReadBoothFile(written, specials);
  if (!again.faults.empty()) std::abort();
  if (presentation::WriteBoothFile(again.booth) != written) std::abort();
  return 0;
}
