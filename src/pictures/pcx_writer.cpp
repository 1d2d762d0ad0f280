#include "pictures/pcx_writer.hpp"

namespace pictures {

namespace {

// Header facts: offsets of the fields we fill.
constexpr std::size_t kHeaderSize = 128;
constexpr std::uint8_t kManufacturerZsoft = 10;
constexpr std::uint8_t kVersionWithPalette = 5;
constexpr std::uint8_t kEncodingRle = 1;
constexpr std::uint8_t kPaletteInfoColour = 1;
constexpr std::uint16_t kDpi = 96;
constexpr std::uint8_t kPaletteMarker = 0x0C;

// A code byte of C0h and above is a run of (code AND 3Fh) copies of the next byte.
constexpr std::uint8_t kRunCode = 0xC0;
constexpr int kLongestRun = 63;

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
      out.push_back(static_cast<std::uint8_t>(kRunCode | n));
      out.push_back(line[i]);
    }
    i += n;
  }
}

}  // namespace

std::uint8_t PcxComponent(std::uint8_t level) {
  // Spreads 0..63 over 0..255: 63 gives 252 + 3 = 255, 32 gives 130. Levels above 63 would wrap.
  return static_cast<std::uint8_t>(level * 4 + level / 16);
}

std::vector<std::uint8_t> EncodePcx(int width, int height, std::span<const std::uint8_t> pixels,
                                    const display::Palette& palette) {
  // Lines are padded to an even number of bytes, as readers expect.
  const int bytesPerLine = width + (width % 2);
  std::vector<std::uint8_t> out(kHeaderSize, 0);
  out[0] = kManufacturerZsoft;
  out[1] = kVersionWithPalette;
  out[2] = kEncodingRle;
  out[3] = 8;  // bits a pixel
  PutWord(out, 8, width - 1);
  PutWord(out, 10, height - 1);
  PutWord(out, 12, kDpi);
  PutWord(out, 14, kDpi);
  for (int k = 0; k < 48; ++k) {  // the first 16 colours, for readers of the 16-colour kind
    out[16 + k] = PcxComponent(palette[k]);
  }
  out[65] = 1;  // one plane
  PutWord(out, 66, bytesPerLine);
  PutWord(out, 68, kPaletteInfoColour);
  std::vector<std::uint8_t> line(bytesPerLine, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) line[x] = pixels[static_cast<std::size_t>(y) * width + x];
    EncodeLine(line.data(), bytesPerLine, out);
  }
  out.push_back(kPaletteMarker);
  for (const std::uint8_t level : palette) out.push_back(PcxComponent(level));
  return out;
}

}  // namespace pictures
