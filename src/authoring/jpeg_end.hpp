// Whether a JPEG file holds the whole of its image. SDL2_image decodes a JPEG that is cut
// short (an interrupted copy or download) without a word, showing the missing part as gray;
// the converter refuses it instead.
#pragma once

#include <cstdint>
#include <span>

namespace authoring {

// True for anything that does not start as a JPEG (other formats' readers judge themselves).
// For a JPEG: true when its segments and compressed data lead, in order, to the end-of-image
// marker; data after that marker (some cameras append more) does not matter.
bool JpegReachesItsEnd(std::span<const std::uint8_t> file);

}  // namespace authoring
