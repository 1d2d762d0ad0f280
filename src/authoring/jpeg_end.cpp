/*
 * Walks a JPEG marker by marker, skipping segments by their length and searching byte by byte
 * inside compressed data, as often as the file has scans.
 */
#include "authoring/jpeg_end.hpp"

#include "authoring/jpeg_markers.hpp"

namespace authoring {

bool JpegReachesItsEnd(std::span<const std::uint8_t> file) {
  using namespace jpeg;
  if (file.size() < 2 || file[0] != kMarker || file[1] != kStartOfImage) return true;
  std::size_t at = 2;
  bool inScan = false;
  while (at + 1 < file.size()) {
    if (inScan) {
      // Compressed data runs on to the next marker that is neither a restart nor stuffing.
      if (file[at] != kMarker) {
        ++at;
        continue;
      }
      const std::uint8_t next = file[at + 1];
      if (next == kStuffed || next == kMarker || (next >= kFirstRestart && next <= kLastRestart)) {
        // Of two FFh bytes only the first is passed, as the second may begin a marker: FF FF D9
        // still ends the image.
        at += next == kMarker ? 1 : 2;
        continue;
      }
      inScan = false;
    }
    if (file[at] != kMarker) return false;
    const std::uint8_t marker = file[at + 1];
    if (marker == kMarker) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == kEndOfImage) return true;
    if (at + 4 > file.size()) return false;
    const std::size_t length = static_cast<std::size_t>(file[at + 2] << 8 | file[at + 3]);
    // No wrap in the subtraction: the check above leaves at least four bytes from here.
    if (length < 2 || length > file.size() - at - 2) return false;
    at += 2 + length;
    if (marker == kStartOfScan) inScan = true;
  }
  return false;
}

}  // namespace authoring
