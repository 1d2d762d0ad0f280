/*
 * Builds a complete PCX file in memory. The header is written by offset into a zeroed block, so
 * fields left unset read as 0, while everything after it is appended, so the order of the steps is
 * the order in the file. The picture loader finds the palette by counting back from the file's
 * end, so nothing may follow it.
 */
#include "kiosk/pictures/pcx_writer.hpp"

#include "kiosk/pictures/pcx_format.hpp"

namespace pictures {

namespace {

using pcx::kRunCode;
constexpr std::uint8_t kPaletteInfoColour = 1;
constexpr std::uint16_t kDpi = 96;
constexpr int kLongestRun = pcx::kRunLengthMask;

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, int value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// One line; runs never carry on into the next line.
void EncodeLine(const std::uint8_t* line, int length, std::vector<std::uint8_t>& out) {
  int i = 0;
  while (i < length) {
    int n = 1;
    while (i + n < length && n < kLongestRun && line[i + n] == line[i]) ++n;
    // A lone byte of C0h or above would read as a run code, so it goes out as a run of one: C5h
    // becomes C1h C5h.
    if (n == 1 && line[i] < kRunCode) {
      out.push_back(line[i]);
    } else {
      // n is at most 63 and so fits the low six bits: 70 bytes of 5 become FFh 05h, C7h 05h.
      out.push_back(static_cast<std::uint8_t>(kRunCode | n));
      out.push_back(line[i]);
    }
    i += n;
  }
}

}  // namespace

std::uint8_t PcxComponent(std::uint8_t level) {
  // Spreads 0..63 over 0..255: 63 gives 252 + 3 = 255.
  return static_cast<std::uint8_t>(level * 4 + level / 16);
}

std::vector<std::uint8_t> EncodePcx(int width, int height, std::span<const std::uint8_t> pixels,
                                    const display::Palette& palette) {
  // Lines are padded to an even number of bytes, as readers expect.
  const int bytesPerLine = width + (width % 2);
  std::vector<std::uint8_t> out(pcx::kImageDataAt, 0);
  out[pcx::kManufacturerAt] = pcx::kManufacturer;
  out[pcx::kVersionAt] = pcx::kVersionWithPalette;
  out[pcx::kEncodingAt] = pcx::kEncodingRle;
  out[pcx::kBitsPerPixelAt] = 8;
  // Xmax and Ymax are the last column and row, not counts.
  PutWord(out, pcx::kXmaxAt, width - 1);
  PutWord(out, pcx::kYmaxAt, height - 1);
  PutWord(out, pcx::kHorizontalDpiAt, kDpi);
  PutWord(out, pcx::kVerticalDpiAt, kDpi);
  // The first 16 colours, for readers of the 16-colour kind.
  for (int k = 0; k < pcx::kColormapColours * 3; ++k) {
    out[pcx::kColormapAt + k] = PcxComponent(palette[k]);
  }
  out[pcx::kNPlanesAt] = 1;
  PutWord(out, pcx::kBytesPerLineAt, bytesPerLine);
  PutWord(out, pcx::kPaletteInfoAt, kPaletteInfoColour);
  std::vector<std::uint8_t> line(bytesPerLine, 0);
  for (int y = 0; y < height; ++y) {
    // With an odd width the padding byte is never written and stays 0.
    for (int x = 0; x < width; ++x) line[x] = pixels[static_cast<std::size_t>(y) * width + x];
    EncodeLine(line.data(), bytesPerLine, out);
  }
  out.push_back(pcx::kPaletteMarker);
  for (const std::uint8_t level : palette) out.push_back(PcxComponent(level));
  return out;
}

}  // namespace pictures
