/*
 * Finds the orientation number in a JPEG file's bytes and rearranges decoded pixels to match it.
 * ExifOrientation steps from segment to segment until it meets the EXIF one, and OrientationInTiff
 * searches the directory inside through TiffReader, which hides the byte order. Whatever cannot be
 * read as expected gives 1, and Orient returns the image unchanged for 1, so the two can be
 * chained without an error path.
 */
#include "authoring/exif_orientation.hpp"

#include <cstring>

#include "authoring/jpeg_markers.hpp"

namespace authoring {

namespace {

// EXIF lives in an APP1 segment before the compressed data, after which no APP segment comes.
using jpeg::kApp1;
using jpeg::kEndOfImage;
using jpeg::kMarker;
using jpeg::kStartOfImage;
using jpeg::kStartOfScan;
constexpr char kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
// TIFF: "II" little-endian or "MM" big-endian, 42, then the offset of the first directory,
// whose entries are 12 bytes: tag, type, count, value.
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kEntrySize = 12;

// Reads numbers at offsets from the start of the TIFF block. U16 and U32 do no bounds check of
// their own, so the caller must make sure of the range first, with Fits or a size test.
class TiffReader {
 public:
  TiffReader(std::span<const std::uint8_t> tiff, bool bigEndian)
      : tiff_(tiff), bigEndian_(bigEndian) {}
  bool Fits(std::size_t at, std::size_t n) const {
    // Written as a subtraction so that a huge offset from the file cannot overflow a sum. In a
    // block of 20 bytes, 12 bytes at offset 12 fail because only 8 remain.
    return at <= tiff_.size() && n <= tiff_.size() - at;
  }
  std::uint16_t U16(std::size_t at) const {
    return bigEndian_ ? static_cast<std::uint16_t>(tiff_[at] << 8 | tiff_[at + 1])
                      : static_cast<std::uint16_t>(tiff_[at + 1] << 8 | tiff_[at]);
  }
  std::uint32_t U32(std::size_t at) const {
    const std::uint32_t a = U16(at), b = U16(at + 2);
    // The first half is the high one only in big-endian order: the little-endian bytes 8, 0, 0, 0
    // give a = 8 and b = 0, hence 8.
    return bigEndian_ ? (a << 16 | b) : (b << 16 | a);
  }

 private:
  std::span<const std::uint8_t> tiff_;
  bool bigEndian_;
};

int OrientationInTiff(std::span<const std::uint8_t> tiff) {
  // The header takes eight bytes, which covers the unchecked reads at 2 and 4 below.
  if (tiff.size() < 8) return 1;
  bool bigEndian;
  if (tiff[0] == 'I' && tiff[1] == 'I') {
    bigEndian = false;
  } else if (tiff[0] == 'M' && tiff[1] == 'M') {
    bigEndian = true;
  } else {
    return 1;
  }
  const TiffReader r(tiff, bigEndian);
  if (r.U16(2) != 42) return 1;
  const std::uint32_t directory = r.U32(4);
  if (!r.Fits(directory, 2)) return 1;
  const std::uint16_t entries = r.U16(directory);
  for (std::uint32_t e = 0; e < entries; ++e) {
    // The entries follow the two-byte count: for a directory at 8, entry 1 starts at 8 + 2 + 12 =
    // 22.
    const std::size_t at = directory + 2 + e * kEntrySize;
    if (!r.Fits(at, kEntrySize)) return 1;
    if (r.U16(at) != kOrientationTag) continue;
    if (r.U16(at + 2) != kShortType || r.U32(at + 4) != 1) return 1;
    // A short fills the first two bytes of the four-byte value field in either byte order, so it
    // is read as 16 bits and not as 32.
    const int value = r.U16(at + 8);
    return value >= 1 && value <= 8 ? value : 1;
  }
  return 1;
}

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> file) {
  if (file.size() < 4 || file[0] != kMarker || file[1] != kStartOfImage) return 1;
  std::size_t at = 2;
  while (at + 4 <= file.size()) {
    if (file[at] != kMarker) return 1;
    const std::uint8_t marker = file[at + 1];
    if (marker == kMarker) {  // fill byte
      ++at;
      continue;
    }
    if (marker == kStartOfScan || marker == kEndOfImage) return 1;
    const std::size_t length = static_cast<std::size_t>(file[at + 2] << 8 | file[at + 3]);
    // The length counts its own two bytes. Less than 2 would make the subtraction below wrap
    // round, and more than what is left would run past the end of the file.
    if (length < 2 || length > file.size() - at - 2) return 1;
    const std::span<const std::uint8_t> segment = file.subspan(at + 4, length - 2);
    // Other data may also use APP1, so the header decides; a segment without it is stepped over
    // like the rest.
    if (marker == kApp1 && segment.size() >= sizeof kExifHeader &&
        std::memcmp(segment.data(), kExifHeader, sizeof kExifHeader) == 0) {
      return OrientationInTiff(segment.subspan(sizeof kExifHeader));
    }
    // A segment at 2 with length 16 holds its data in bytes 6 to 19, and the next marker is at 20.
    at += 2 + length;
  }
  return 1;
}

SourceImage Orient(SourceImage stored, int orientation) {
  if (orientation < 2 || orientation > 8) return stored;
  const int w = stored.width, h = stored.height;
  // Orientations 5 to 8 swap the axes, so width and height change places.
  const bool turned = orientation >= 5;
  SourceImage shown;
  shown.width = turned ? h : w;
  shown.height = turned ? w : h;
  shown.channels = stored.channels;
  shown.pixels.resize(stored.pixels.size());
  const std::size_t n = static_cast<std::size_t>(stored.channels);
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      // Works backwards from each shown pixel to the stored one, so each place in the result is
      // filled once. For orientation 6 and a stored image of 4 x 3, the shown one is 3 x 4: its
      // top left comes from stored (0, 2), the bottom left, and its top right (2, 0) from stored
      // (0, 0).
      int sx = x, sy = y;
      switch (orientation) {
        case 2:
          sx = w - 1 - x;
          break;  // mirrored left to right
        case 3:
          sx = w - 1 - x;
          sy = h - 1 - y;
          break;  // upside down
        case 4:
          sy = h - 1 - y;
          break;  // mirrored top to bottom
        case 5:
          sx = y;
          sy = x;
          break;  // transposed
        case 6:
          sx = y;
          sy = h - 1 - x;
          break;  // stored a quarter turn left
        case 7:
          sx = w - 1 - y;
          sy = h - 1 - x;
          break;  // transversed
        case 8:
          sx = w - 1 - y;
          sy = x;
          break;  // stored a quarter turn right
      }
      // The stored row is scaled by the stored width w, not the shown width, which differs when
      // the image is turned.
      std::memcpy(&shown.pixels[(static_cast<std::size_t>(y) * shown.width + x) * n],
                  &stored.pixels[(static_cast<std::size_t>(sy) * w + sx) * n], n);
    }
  }
  return shown;
}

}  // namespace authoring
