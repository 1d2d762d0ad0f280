#include "authoring/image_header.hpp"

#include <algorithm>
#include <array>

#include "authoring/jpeg_end.hpp"
#include "authoring/jpeg_markers.hpp"

namespace authoring {

namespace {

using Bytes = std::span<const std::uint8_t>;

bool Fits(Bytes file, std::uint64_t at, std::uint64_t n) {
  return at <= file.size() && n <= file.size() - at;
}
std::uint32_t Le16(Bytes f, std::size_t at) {
  return f[at] | f[at + 1] << 8;
}
std::uint32_t Be16(Bytes f, std::size_t at) {
  return f[at] << 8 | f[at + 1];
}
std::uint32_t Le24(Bytes f, std::size_t at) {
  return Le16(f, at) | static_cast<std::uint32_t>(f[at + 2]) << 16;
}
std::uint32_t Le32(Bytes f, std::size_t at) {
  return Le16(f, at) | Le16(f, at + 2) << 16;
}
std::uint32_t Be32(Bytes f, std::size_t at) {
  return Be16(f, at) << 16 | Be16(f, at + 2);
}

std::optional<ImageHeader> Png(Bytes f) {
  // Signature (8), then the IHDR chunk: length (4), type (4), width, height.
  if (!Fits(f, 0, 24)) return std::nullopt;
  return ImageHeader{Be32(f, 16), Be32(f, 20)};
}

std::optional<ImageHeader> Jpeg(Bytes f) {
  using namespace jpeg;
  // The frame header (SOF0 to SOF15 but C4h, C8h and CCh, which are other segments) holds
  // precision (1), height (2), width (2), the number of components (1).
  std::size_t at = 2;
  while (Fits(f, at, 4)) {
    if (f[at] != kMarker) return std::nullopt;
    const std::uint8_t marker = f[at + 1];
    if (marker == kMarker) {
      ++at;
      continue;
    }
    if (marker == kStartOfScan || marker == kEndOfImage) return std::nullopt;
    const std::size_t length = Be16(f, at + 2);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 8 || !Fits(f, at + 2, length)) return std::nullopt;
      return ImageHeader{Be16(f, at + 7), Be16(f, at + 5), JpegReachesItsEnd(f), f[at + 9] == 4};
    }
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

// Data sub-blocks: a length byte, that many bytes, until a length of 0. False when the file
// ends first.
bool SkipSubBlocks(Bytes f, std::size_t& at) {
  while (at < f.size()) {
    const std::uint8_t n = f[at++];
    if (n == 0) return true;
    if (!Fits(f, at, n)) return false;
    at += n;
  }
  return false;
}

// An image's LZW codes, from its data sub-blocks at at (which end past them): false for a
// stream no encoder writes, which SDL2_image's decoder may not survive (it crashed on one
// whose first code is past the table). Codes are read from the low bit up, one bit longer than the
// minimum code size at first; after the clear code the table holds the literals, the clear and the
// end codes, and each code after the first adds an entry; a code may name at most the entry being
// added.
bool LzwCodesAreSound(Bytes f, std::size_t& at, std::uint8_t minimumSize) {
  if (minimumSize < 2 || minimumSize > 8) return false;
  const std::uint32_t clear = 1u << minimumSize;
  const std::uint32_t end = clear + 1;
  std::uint32_t size = minimumSize + 1u, next = clear + 2;
  bool first = true, ended = false;
  std::uint32_t bits = 0, held = 0;
  while (at < f.size()) {
    const std::uint8_t n = f[at++];
    if (n == 0) return true;
    if (!Fits(f, at, n)) return false;
    for (std::size_t k = 0; k < n && !ended; ++k) {
      bits |= static_cast<std::uint32_t>(f[at + k]) << held;
      held += 8;
      while (held >= size && !ended) {
        const std::uint32_t code = bits & ((1u << size) - 1);
        bits >>= size;
        held -= size;
        if (code == clear) {
          size = minimumSize + 1u;
          next = clear + 2;
          first = true;
        } else if (code == end) {
          ended = true;
        } else if (first) {
          if (code >= clear) return false;
          first = false;
        } else {
          if (code > next) return false;
          if (next < 4096) ++next;
          if (next == (1u << size) && size < 12) ++size;
        }
      }
    }
    at += n;
  }
  return false;
}

std::optional<ImageHeader> Gif(Bytes f) {
  // Signature (6), logical screen: width, height, flags, background, aspect; then the global
  // colour table, then extensions (21h) and images (2Ch) until the trailer (3Bh).
  if (!Fits(f, 0, 13)) return std::nullopt;
  ImageHeader header{Le16(f, 6), Le16(f, 8), false};
  std::size_t at = 13;
  if (f[10] & 0x80) at += 3u << ((f[10] & 7) + 1);
  while (at < f.size()) {
    const std::uint8_t block = f[at++];
    if (block == 0x3B) {
      header.whole = true;
      break;
    }
    if (block == 0x21) {
      if (at >= f.size()) break;
      ++at;  // the extension's label
      if (!SkipSubBlocks(f, at)) break;
    } else if (block == 0x2C) {
      // Left, top, width, height, flags; the local colour table; the LZW code size; data.
      if (!Fits(f, at, 9)) break;
      header.width = std::max<std::uint64_t>(header.width, Le16(f, at + 4));
      header.height = std::max<std::uint64_t>(header.height, Le16(f, at + 6));
      const std::uint8_t flags = f[at + 8];
      at += 9;
      if (flags & 0x80) at += 3u << ((flags & 7) + 1);
      if (at >= f.size()) break;
      const std::uint8_t minimumSize = f[at++];
      std::size_t data = at;
      if (!SkipSubBlocks(f, at)) break;
      if (!LzwCodesAreSound(f, data, minimumSize)) return std::nullopt;
    } else {
      break;  // not a block: damaged, read no further
    }
  }
  return header;
}

std::optional<ImageHeader> Bmp(Bytes f) {
  // File header (14), then the bitmap header whose size tells its kind: 12 bytes (OS/2) with
  // 16-bit width and height, else 32-bit ones, the height negative for a top-down bitmap.
  if (!Fits(f, 0, 26)) return std::nullopt;
  if (Le32(f, 14) == 12) return ImageHeader{Le16(f, 18), Le16(f, 20)};
  const auto width = static_cast<std::int32_t>(Le32(f, 18));
  const auto height = static_cast<std::int32_t>(Le32(f, 22));
  const auto magnitude = [](std::int32_t v) {
    return static_cast<std::uint64_t>(v < 0 ? -static_cast<std::int64_t>(v) : v);
  };
  return ImageHeader{magnitude(width), magnitude(height)};
}

std::optional<ImageHeader> Tga(Bytes f) {
  // ID length, colour map type, image type, colour map (first, length, bits), origin, width,
  // height, bits a pixel, descriptor; the ID and the colour map; the pixels, run-length
  // coded in types 9 to 11.
  if (!Fits(f, 0, 18)) return std::nullopt;
  ImageHeader header{Le16(f, 12), Le16(f, 14), false};
  const std::uint8_t type = f[2];
  const std::uint64_t mapBytes = f[1] != 0 ? Le16(f, 5) * ((f[7] + 7u) / 8) : 0;
  const std::uint64_t pixelBytes = (f[16] + 7u) / 8;
  std::uint64_t at = 18 + f[0] + mapBytes;
  const std::uint64_t pixels = header.width * header.height;
  if (type == 1 || type == 2 || type == 3) {
    header.whole = Fits(f, at, pixels * pixelBytes);
  } else if (type == 9 || type == 10 || type == 11) {
    // Each packet: a count byte, then one pixel repeated (high bit set) or count raw pixels.
    std::uint64_t done = 0;
    while (done < pixels && at < f.size()) {
      const std::uint8_t packet = f[at++];
      const std::uint64_t count = (packet & 0x7F) + 1u;
      at += (packet & 0x80) ? pixelBytes : count * pixelBytes;
      if (at > f.size()) break;
      done += count;
    }
    header.whole = done >= pixels;
  } else {
    header.whole = true;  // a type the decoder refuses itself
  }
  return header;
}

class Tiff {
 public:
  explicit Tiff(Bytes f) : f_(f), big_(f[0] == 'M') {}
  std::uint32_t U16(std::size_t at) const { return big_ ? Be16(f_, at) : Le16(f_, at); }
  std::uint32_t U32(std::size_t at) const { return big_ ? Be32(f_, at) : Le32(f_, at); }
  // Value k of an entry of type SHORT (3) or LONG (4), inline when the values fit in four
  // bytes; nothing for other types or values past the file.
  std::optional<std::uint32_t> Value(std::size_t entry, std::uint32_t k) const {
    const std::uint32_t type = U16(entry + 2);
    const std::uint64_t count = U32(entry + 4);
    const std::uint64_t size = type == 3 ? 2 : type == 4 ? 4 : 0;
    if (size == 0 || k >= count) return std::nullopt;
    const std::uint64_t base = count * size <= 4 ? entry + 8 : U32(entry + 8);
    if (!Fits(f_, base, count * size)) return std::nullopt;
    const std::size_t at = static_cast<std::size_t>(base + k * size);
    return size == 2 ? U16(at) : U32(at);
  }
  std::uint32_t Count(std::size_t entry) const { return U32(entry + 4); }

 private:
  Bytes f_;
  bool big_;
};

std::optional<ImageHeader> TiffHeader(Bytes f) {
  // Byte order ("II" or "MM"), 42, the first directory: entries of tag, type, count, value.
  // The decoder reads that directory's image, whose strips (or tiles) are at the offsets of
  // tag 273 (324) and as long as tag 279 (325) says.
  if (!Fits(f, 0, 8)) return std::nullopt;
  const Tiff t(f);
  if (t.U16(2) != 42) return std::nullopt;
  const std::uint32_t directory = t.U32(4);
  if (!Fits(f, directory, 2)) return std::nullopt;
  const std::uint32_t entries = t.U16(directory);
  if (!Fits(f, directory + 2, entries * 12ull)) return std::nullopt;
  ImageHeader header;
  std::optional<std::size_t> offsets, counts;
  for (std::uint32_t e = 0; e < entries; ++e) {
    const std::size_t entry = directory + 2 + e * 12u;
    const std::uint32_t tag = t.U16(entry);
    if (tag == 256) header.width = t.Value(entry, 0).value_or(0);
    if (tag == 257) header.height = t.Value(entry, 0).value_or(0);
    if (tag == 273 || tag == 324) offsets = entry;
    if (tag == 279 || tag == 325) counts = entry;
  }
  if (offsets && counts) {
    const std::uint32_t n = std::min(t.Count(*offsets), t.Count(*counts));
    for (std::uint32_t k = 0; k < n && header.whole; ++k) {
      const auto offset = t.Value(*offsets, k);
      const auto length = t.Value(*counts, k);
      header.whole = offset && length && Fits(f, *offset, *length);
    }
  }
  return header;
}

std::optional<ImageHeader> WebP(Bytes f) {
  // RIFF, its size, WEBP, then the first chunk: VP8X (canvas size less 1, 24 bits each),
  // VP8L (after its signature byte, 14 bits each of width and height less 1) or VP8 (after
  // the frame tag and start code, 14 bits each of width and height).
  if (!Fits(f, 0, 30)) return std::nullopt;
  const auto fourCc = [&](std::size_t at, const char* code) {
    return std::equal(code, code + 4, f.begin() + static_cast<std::ptrdiff_t>(at));
  };
  if (fourCc(12, "VP8X")) {
    return ImageHeader{Le24(f, 24) + 1ull, Le24(f, 27) + 1ull};
  }
  if (fourCc(12, "VP8L")) {
    const std::uint32_t bits = Le32(f, 21);
    return ImageHeader{(bits & 0x3FFF) + 1ull, ((bits >> 14) & 0x3FFF) + 1ull};
  }
  if (fourCc(12, "VP8 ")) return ImageHeader{Le16(f, 26) & 0x3FFFu, Le16(f, 28) & 0x3FFFu};
  return std::nullopt;
}

std::optional<ImageHeader> Pcx(Bytes f) {
  // Maker, version, encoding, bits, then the window: left, top, right, bottom, inclusive;
  // at 66 the bytes of a plane's line, which the decoder takes as a signed number (one past
  // 32767 would be a negative size to allocate).
  if (!Fits(f, 0, 128)) return std::nullopt;
  const std::uint32_t left = Le16(f, 4), top = Le16(f, 6), right = Le16(f, 8), bottom = Le16(f, 10);
  if (right < left || bottom < top) return std::nullopt;
  const std::uint32_t bytesPerLine = Le16(f, 66);
  if (bytesPerLine == 0 || bytesPerLine > 0x7FFF) return std::nullopt;
  return ImageHeader{right - left + 1ull, bottom - top + 1ull};
}

std::optional<ImageHeader> Pnm(Bytes f) {
  // "P1" to "P6", then width and height in decimal, apart by white space and # comments.
  std::size_t at = 2;
  const auto number = [&]() -> std::optional<std::uint64_t> {
    while (at < f.size()) {
      if (f[at] == '#') {
        while (at < f.size() && f[at] != '\n' && f[at] != '\r') ++at;
      } else if (f[at] == ' ' || (f[at] >= '\t' && f[at] <= '\r')) {
        ++at;
      } else {
        break;
      }
    }
    std::uint64_t value = 0;
    const std::size_t first = at;
    while (at < f.size() && f[at] >= '0' && f[at] <= '9' && at - first < 12) {
      value = value * 10 + (f[at++] - '0');
    }
    if (at == first) return std::nullopt;
    return value;
  };
  const auto width = number();
  const auto height = width ? number() : std::nullopt;
  if (!height) return std::nullopt;
  return ImageHeader{*width, *height};
}

std::optional<ImageHeader> Qoi(Bytes f) {
  // "qoif", width, height (big-endian), channels, colour space; then one code after another,
  // each for one pixel but a run's: FEh and three bytes (RGB), FFh and four (RGBA), else by
  // the top two bits an index (1 byte), a difference (1), a luma difference (2) or a run of
  // the low six bits plus one pixels (1).
  if (!Fits(f, 0, 14)) return std::nullopt;
  ImageHeader header{Be32(f, 4), Be32(f, 8), false};
  const std::uint64_t pixels = header.width * header.height;
  std::uint64_t done = 0;
  std::size_t at = 14;
  while (done < pixels && at < f.size()) {
    const std::uint8_t code = f[at];
    if (code == 0xFE || code == 0xFF) {
      at += code == 0xFE ? 4 : 5;
      ++done;
    } else if ((code >> 6) == 3) {
      at += 1;
      done += (code & 0x3F) + 1u;
    } else {
      at += (code >> 6) == 2 ? 2 : 1;
      ++done;
    }
  }
  header.whole = done >= pixels && at <= f.size();
  return header;
}

}  // namespace

std::string_view FormatName(ImageFormat format) {
  constexpr std::array<std::string_view, 10> kNames = {"PNG",  "JPEG", "GIF", "BMP", "TGA",
                                                       "TIFF", "WebP", "PCX", "PNM", "QOI"};
  return kNames[static_cast<std::size_t>(format)];
}

std::optional<ImageHeader> ReadImageHeader(ImageFormat format, std::span<const std::uint8_t> file) {
  switch (format) {
    case ImageFormat::Png:
      return Png(file);
    case ImageFormat::Jpeg:
      return Jpeg(file);
    case ImageFormat::Gif:
      return Gif(file);
    case ImageFormat::Bmp:
      return Bmp(file);
    case ImageFormat::Tga:
      return Tga(file);
    case ImageFormat::Tiff:
      return TiffHeader(file);
    case ImageFormat::WebP:
      return WebP(file);
    case ImageFormat::Pcx:
      return Pcx(file);
    case ImageFormat::Pnm:
      return Pnm(file);
    case ImageFormat::Qoi:
      return Qoi(file);
  }
  return std::nullopt;
}

}  // namespace authoring
