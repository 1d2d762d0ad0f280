#include "kiosk/pictures/picture_loader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "events/events.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/pictures/palette_adaptation.hpp"
#include "kiosk/pictures/pcx_format.hpp"
#include "pc/dos/dos.hpp"
#include "pc/publish.hpp"

namespace pictures {

std::uint8_t applyPalette = 1;
std::uint8_t grayPictures = 0;
std::uint8_t remapPictures = 0;
std::uint8_t pictureFailed = 0;
display::Palette PicturePalette{};

namespace {

// Where the loader finds what it reads of the 128-byte header.
constexpr std::uint32_t kHeaderBytes = 70;
using pcx::kBitsPerPixelAt;
using pcx::kBytesPerLineAt;
using pcx::kColormapAt;
using pcx::kColormapColours;
using pcx::kImageDataAt;
using pcx::kNPlanesAt;
using pcx::kPaletteBytes;
using pcx::kXmaxAt;
using pcx::kYmaxAt;
// File components are 8-bit; the DAC takes their top 6 bits.
constexpr int kComponentShift = 2;

// The encoded data is read in windows of 1024 bytes that move on by 1021 once a code has
// passed index 1020, so both bytes of a run always lie in the window that holds its first.
constexpr std::uint32_t kWindowBytes = 1024;
constexpr std::uint32_t kWindowStep = 1021;
constexpr std::uint32_t kLastCodeIndex = 1020;

using pcx::kRunCode;
using pcx::kRunLengthMask;

// A code is stored as one fill of 8 bytes, or of this many when it is longer. The bytes
// beyond the code's own length are overwritten by the codes that follow before the line is
// complete, or lie beyond the line, where no row is taken from. The line buffer has this much
// room behind its 1024 bytes.
constexpr std::size_t kRunFill = 64;

constexpr std::uint8_t kMonoSet = 15;

// The loader never looks at the first byte; a file without it is no PCX picture at all.
constexpr std::uint8_t kPcxManufacturer = pcx::kManufacturer;

enum class Kind { Colours256, Colours16, Monochrome, Undrawn };

// Bit m of a byte, counted from bit 7, for every byte: the eight pixels it stands for.
constexpr std::array<std::array<std::uint8_t, 8>, 256> MakeBitTable() {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (int b = 0; b < 256; ++b) {
    for (int m = 0; m < 8; ++m) table[b][m] = static_cast<std::uint8_t>((b >> (7 - m)) & 1);
  }
  return table;
}
constexpr auto kBits = MakeBitTable();

std::uint16_t Word(const std::array<std::uint8_t, kHeaderBytes>& header, std::size_t at) {
  return static_cast<std::uint16_t>(header[at] | header[at + 1] << 8);
}

Kind KindOf(std::uint8_t bitsPerPixel, std::uint8_t planes) {
  if (bitsPerPixel == 8) return Kind::Colours256;
  if (bitsPerPixel == 1 && planes == 4) return Kind::Colours16;
  if (bitsPerPixel == 1 && planes == 1) return Kind::Monochrome;
  return Kind::Undrawn;
}

// Everything one load works with; it lives for the call.
struct Load {
  pc::dos::FileHandle file = pc::dos::kNoFile;
  std::uint32_t size = 0;
  Kind kind = Kind::Undrawn;
  std::uint16_t bytesPerLine = 0;
  std::int32_t lineLength = 0;  // L, all planes of one line
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t firstCol = 0;
  std::int32_t firstRow = 0;
  std::int32_t drawCount = 0;  // pixels of every drawn row, already cut to the line
  std::int32_t endRow = 0;     // decoding ends once the row number passes it
  std::array<std::uint8_t, kHeaderBytes> header{};
  // An inspection decodes from the file's bytes in memory, up to the end of its image data;
  // a code that passes that end ends the decoding.
  std::span<const std::uint8_t> memory;
  std::uint32_t dataEnd = 0;
  bool dataEnded = false;
  // The buffers are the caller's locals, each apart, so that a sanitizer would catch a
  // write that ran from one into the next.
  std::uint8_t* window = nullptr;  // kWindowBytes
  std::uint8_t* line = nullptr;    // kLineBufferSize + kRunFill
  std::uint8_t* pixels = nullptr;  // kPixelBufferSize
};

template <bool kFromMemory>
void ReadWindow(Load& load, std::uint32_t position) {
  if constexpr (kFromMemory) {
    const std::uint32_t count =
        position < load.dataEnd ? std::min(kWindowBytes, load.dataEnd - position) : 0;
    if (count > 0) std::memcpy(load.window, load.memory.data() + position, count);
    std::memset(load.window + count, 0, kWindowBytes - count);
    return;
  }
  pc::dos::Seek(load.file, position);
  std::uint32_t count = kWindowBytes;
  if (static_cast<std::uint64_t>(position) + kWindowBytes > load.size) {
    // The rest of the file. A window wholly beyond the end asks for a full window, which
    // comes up short and so ends the program like any failed read.
    count = position <= load.size ? load.size - position : kWindowBytes;
  }
  pc::dos::BlockRead(load.file, load.window, count);
}

std::span<const std::uint8_t> DecodedLine(const Load& load) {
  return {load.line, kLineBufferSize};
}

std::span<std::uint8_t> PixelLine(const Load& load) {
  return {load.pixels, kPixelBufferSize};
}

// The pixels that a row of the kind yields, cut to the working storage.
std::int32_t PixelsPerRow(const Load& load) {
  switch (load.kind) {
    case Kind::Colours256:
      return std::min<std::int32_t>(load.lineLength, kLineBufferSize);
    case Kind::Colours16:
    case Kind::Monochrome:
      return std::min<std::int32_t>(8 * static_cast<std::int32_t>(load.bytesPerLine),
                                    kPixelBufferSize);
    case Kind::Undrawn:
      break;
  }
  return 0;
}

void DrawRow(Load& load, std::int32_t row) {
  const std::int32_t screenY = load.y + row;
  if (screenY > std::numeric_limits<std::int16_t>::max()) return;
  const std::uint8_t* source = nullptr;
  switch (load.kind) {
    case Kind::Colours256:
      source = load.line;
      break;
    case Kind::Colours16:
      MergePlanes(DecodedLine(load), load.bytesPerLine, PixelLine(load));
      source = load.pixels;
      break;
    case Kind::Monochrome:
      ExpandMono(DecodedLine(load), load.bytesPerLine, PixelLine(load));
      source = load.pixels;
      break;
    case Kind::Undrawn:
      return;
  }
  display::CopyRow(static_cast<std::int16_t>(load.x), static_cast<std::int16_t>(screenY),
                   source + load.firstCol, static_cast<std::uint16_t>(load.drawCount));
}

// One code, taken from its code byte b and the byte after it, c, without a branch between
// literal and run (a detailed picture mixes them at random): a literal is a run of one
// whose value is the code byte itself.
struct Code {
  std::uint32_t value;
  std::int32_t count;  // bytes it puts into the line
  std::uint32_t size;  // bytes it takes in the window: 1 or 2
};

template <bool kRemap>
[[gnu::always_inline]] inline Code TakeCode(std::uint32_t b, std::uint32_t c) {
  const std::uint32_t runMask = 0u - static_cast<std::uint32_t>(b >= kRunCode);
  std::uint32_t value = b ^ ((b ^ c) & runMask);
  if constexpr (kRemap) value = remapTable[value];
  // A run's count is its low six bits: 0 for C0h, through the wrap of 0 - 1.
  const auto count = static_cast<std::int32_t>(1u + (((b & kRunLengthMask) - 1u) & runMask));
  return {value, count, 1u - runMask};
}

// Puts a code's bytes into the line at f (and beyond them up to a fill's end).
[[gnu::always_inline]] inline void Store(std::uint8_t* __restrict line, std::int32_t f,
                                         const Code& code) {
  if (f >= static_cast<std::int32_t>(kLineBufferSize)) return;
  const std::uint64_t pattern = code.value * 0x0101010101010101ull;
  std::memcpy(line + f, &pattern, sizeof pattern);
  if (code.count > static_cast<std::int32_t>(sizeof pattern)) {
    std::memset(line + f + sizeof pattern, static_cast<int>(code.value), kRunFill - sizeof pattern);
  }
}

// Index of the last window position from which a literal stretch is taken in one step: its
// eight bytes and the run code and value that may follow them lie in the window, and every
// code of the step starts at index 1020 or earlier.
constexpr std::uint32_t kStretchLastIndex = kLastCodeIndex - 7;
constexpr std::uint64_t kTopBits = 0x8080808080808080ull;

// Up to eight literals and the run that ends them, in one step: a detailed picture is mostly
// short literal stretches between short runs, and taking a whole stretch at once shortens
// the chain from one code's position to the next. Returns the bytes put into the line.
[[gnu::always_inline]] inline std::int32_t TakeStretch(std::uint8_t* __restrict line,
                                                       std::int32_t f,
                                                       const std::uint8_t* __restrict codes,
                                                       std::uint32_t& size) {
  std::uint64_t word;
  std::memcpy(&word, codes, sizeof word);
  // A byte is a run code when bits 7 and 6 are both set; the first one ends the literals.
  const std::uint64_t runCodes = word & (word << 1) & kTopBits;
  const int literals = std::countr_zero(runCodes) / 8;
  std::memcpy(line + f, &word, sizeof word);  // bytes past the literals are overwritten below
  const std::uint32_t runMask = 0u - static_cast<std::uint32_t>(literals < 8);
  const Code run{codes[literals + 1],
                 static_cast<std::int32_t>(codes[literals] & kRunLengthMask & runMask),
                 2u & runMask};
  Store(line, f + literals, run);
  size = static_cast<std::uint32_t>(literals) + run.size;
  return literals + run.count;
}

// Two codes in one step: a code starts at index 1020 or earlier, so the four bytes from i
// lie in the window. The code after it is taken from them as well, without waiting to learn
// the first code's size: that wait, code after code, is what bounds a decoder's speed.
template <bool kRemap>
[[gnu::always_inline]] inline void TakeTwoCodes(std::uint8_t* __restrict line, std::int32_t& f,
                                                const std::uint8_t* __restrict window,
                                                std::uint32_t& i, std::int32_t lineLength) {
  const std::uint32_t b0 = window[i];
  const std::uint32_t b1 = window[i + 1];
  const std::uint32_t b2 = window[i + 2];
  const std::uint32_t b3 = window[i + 3];
  const Code first = TakeCode<kRemap>(b0, b1);
  const std::uint32_t secondAt = first.size - 1;  // 0: the second code is b1, 1: b2
  const Code second =
      TakeCode<kRemap>(b1 ^ ((b1 ^ b2) & (0u - secondAt)), b2 ^ ((b2 ^ b3) & (0u - secondAt)));
  Store(line, f, first);
  if (i <= kLastCodeIndex - 4 && f + first.count < lineLength) {
    // The first code neither completes the line nor passes index 1020: the second one
    // follows at once.
    Store(line, f + first.count, second);
    f += first.count + second.count;
    i += first.size + second.size;
  } else {
    f += first.count;
    i += first.size;
  }
}

// Decodes rows until the row number passes endRow, drawing those from firstRow on when the
// load draws; returns the rows decoded whole. The loader's reads go through DOS; an
// inspection's come from memory (kFromMemory) and stop at the end of its image data.
template <bool kRemap, bool kFromMemory = false>
[[gnu::always_inline]] inline std::int32_t Decode(Load& load) {
  // Locals, so that the byte stores into the line need not make the compiler reload them.
  const std::int32_t lineLength = load.lineLength;
  const std::int32_t firstRow = load.firstRow;
  const std::int32_t endRow = load.endRow;
  const bool drawing = load.kind != Kind::Undrawn && load.drawCount >= 1;
  std::uint8_t* __restrict line = load.line;
  const std::uint8_t* __restrict window = load.window;
  // A stretch is taken whole while a run after up to seven literals still starts before
  // the line's end, so that it belongs to this line, and while its fill fits the buffer.
  // Translated pixels go code by code.
  const std::int32_t stretchBelow = std::min<std::int32_t>(lineLength - 7, kLineBufferSize - 8);
  std::uint32_t position = kImageDataAt;
  std::uint32_t i = 0;
  std::int32_t f = 0;
  std::int32_t r = 0;
  ReadWindow<kFromMemory>(load, position);
  for (;;) {
    if (!kRemap && i <= kStretchLastIndex && f < stretchBelow) {
      std::uint32_t size = 0;
      f += TakeStretch(line, f, window + i, size);
      i += size;
    } else {
      TakeTwoCodes<kRemap>(line, f, window, i, lineLength);
    }
    if constexpr (kFromMemory) {
      // The step's last code is the only one that can complete a row, so a step that passes
      // the end leaves the row it is in incomplete.
      if (position + i > load.dataEnd) {
        load.dataEnded = true;
        return r;
      }
    }
    if (f >= lineLength) {
      // What a run put at L or beyond is dropped; the next line starts with the next code.
      f = 0;
      if constexpr (!kFromMemory) {
        if (drawing && r >= firstRow) DrawRow(load, r);
      }
      ++r;
    }
    if (i > kLastCodeIndex) {
      i -= kWindowStep;
      position += kWindowStep;
      ReadWindow<kFromMemory>(load, position);
    }
    if (r > endRow) return r;
  }
}

void PrepareColours(Load& load, display::Palette& palette) {
  switch (load.kind) {
    case Kind::Colours256: {
      // A file shorter than its palette wraps the position past the end: the read fails.
      pc::dos::Seek(load.file, load.size - kPaletteBytes);
      pc::dos::BlockRead(load.file, palette.data(), kPaletteBytes);
      for (std::uint8_t& component : palette) component >>= kComponentShift;
      if (remapPictures == 1) {
        display::Palette current{};
        display::ReadPalette(current);
        RemapPalette(palette, current, remapTable);
        // The translated pixels hold indices into the current colours with the added
        // entries, so that is what the DAC gets.
        if (applyPalette == 1) display::WritePalette(current);
      } else {
        if (grayPictures == 1) GrayPalette(palette, palette);
        if (applyPalette == 1) display::WritePalette(palette);
      }
      break;
    }
    case Kind::Colours16:
      display::ReadPalette(palette);
      for (int c = 0; c < kColormapColours * 3; ++c) {
        palette[c] = static_cast<std::uint8_t>(load.header[kColormapAt + c] >> kComponentShift);
      }
      if (grayPictures == 1) GrayPalette(palette, palette);
      display::WritePalette(palette);
      break;
    case Kind::Monochrome:
    case Kind::Undrawn:
      break;
  }
}

std::uint16_t FileWord(std::span<const std::uint8_t> file, std::size_t at) {
  return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
}

}  // namespace

PictureInspection InspectPicture(std::span<const std::uint8_t> file, std::int32_t screenRows) {
  using Problem = PictureInspection::Problem;
  PictureInspection seen;
  if (file.size() < kImageDataAt) {
    seen.problem = Problem::TooShortForHeader;
    return seen;
  }
  if (file[0] != kPcxManufacturer) {
    seen.problem = Problem::NotPcx;
    return seen;
  }
  seen.bitsPerPixel = file[kBitsPerPixelAt];
  seen.planes = file[kNPlanesAt];
  seen.xMax = FileWord(file, kXmaxAt);
  seen.yMax = FileWord(file, kYmaxAt);
  seen.bytesPerLine = FileWord(file, kBytesPerLineAt);
  std::size_t dataEnd = file.size();
  const Kind kind = KindOf(seen.bitsPerPixel, seen.planes);
  if (kind == Kind::Colours256 && seen.planes != 1) {
    // The loader takes the planes of a line for pixels side by side.
    seen.problem = Problem::SeveralPlanes;
    return seen;
  }
  if (kind == Kind::Colours256) {
    if (file.size() < kImageDataAt + kPaletteBytes) {
      seen.problem = Problem::TooShortForPalette;
      return seen;
    }
    dataEnd = file.size() - kPaletteBytes;
    seen.palette = file.subspan(dataEnd, kPaletteBytes);
  } else if (kind == Kind::Undrawn) {
    seen.problem = Problem::KindNotDrawn;
    return seen;
  }
  // Rows 0 to the last one wanted, decoded as the loader decodes them, without drawing.
  std::array<std::uint8_t, kWindowBytes> window{};
  std::array<std::uint8_t, kLineBufferSize + kRunFill> line{};
  Load load;
  load.window = window.data();
  load.line = line.data();
  load.kind = kind;
  load.bytesPerLine = seen.bytesPerLine;
  load.lineLength = kind == Kind::Colours16 ? 4 * static_cast<std::int32_t>(seen.bytesPerLine)
                                            : seen.bytesPerLine;
  load.memory = file;
  load.dataEnd = static_cast<std::uint32_t>(
      std::min<std::size_t>(dataEnd, std::numeric_limits<std::uint32_t>::max()));
  seen.rowsWanted = std::min<std::int32_t>(seen.yMax, screenRows) + 1;
  load.endRow = seen.rowsWanted - 1;
  seen.rowsDecoded = Decode<false, true>(load);
  if (load.dataEnded) seen.problem = Problem::ImageDataEnds;
  return seen;
}

void InitPictureSettings() {
  applyPalette = 1;
  grayPictures = 0;
  remapPictures = 0;
  pictureFailed = 0;
  PicturePalette.fill(0);
  remapTable.fill(0);
  nextFreeColour = 255;
  setNewColours = 0;
}

std::size_t MergePlanes(std::span<const std::uint8_t> line, std::uint16_t bytesPerLine,
                        std::span<std::uint8_t> pixels) {
  const std::size_t bytes = std::min<std::size_t>(bytesPerLine, pixels.size() / 8);
  for (std::size_t k = 0; k < bytes; ++k) {
    std::array<std::uint8_t, 4> planes{};
    for (std::size_t p = 0; p < 4; ++p) {
      const std::size_t at = p * bytesPerLine + k;
      planes[p] = at < line.size() ? line[at] : 0;
    }
    for (int m = 0; m < 8; ++m) {
      pixels[8 * k + m] =
          static_cast<std::uint8_t>(kBits[planes[0]][m] | kBits[planes[1]][m] << 1 |
                                    kBits[planes[2]][m] << 2 | kBits[planes[3]][m] << 3);
    }
  }
  return bytes * 8;
}

std::size_t ExpandMono(std::span<const std::uint8_t> line, std::uint16_t bytesPerLine,
                       std::span<std::uint8_t> pixels) {
  const std::size_t bytes = std::min<std::size_t>(bytesPerLine, pixels.size() / 8);
  for (std::size_t k = 0; k < bytes; ++k) {
    const std::uint8_t b = k < line.size() ? line[k] : 0;
    for (int m = 0; m < 8; ++m)
      pixels[8 * k + m] = static_cast<std::uint8_t>(kBits[b][m] * kMonoSet);
  }
  return bytes * 8;
}

void LoadPicture(std::string_view fileName, std::int16_t x, std::int16_t y, std::int16_t firstCol,
                 std::int16_t firstRow, std::int16_t lastCol, std::int16_t lastRow,
                 display::Palette& palette) {
  namespace events = events;
  if (display::VideoState.graphicsActive == 0) {
    // pictureFailed keeps what the last load left, as the flag always has.
    pc::Publish(
        events::PictureFailed{std::string(fileName), events::PictureFailure::NoGraphicsMode});
    return;
  }

  std::array<std::uint8_t, kWindowBytes> window{};
  std::array<std::uint8_t, kLineBufferSize + kRunFill> line{};
  std::array<std::uint8_t, kPixelBufferSize> pixels{};
  Load load;
  load.window = window.data();
  load.line = line.data();
  load.pixels = pixels.data();
  load.firstCol = std::max<std::int32_t>(firstCol, 0);
  load.firstRow = std::max<std::int32_t>(firstRow, 0);
  load.x = x;
  load.y = y;
  // A picture placed left of or above the screen starts that many columns or rows later,
  // so that no source byte before a buffer is ever taken.
  if (load.x < 0) {
    load.firstCol -= load.x;
    load.x = 0;
  }
  if (load.y < 0) {
    load.firstRow -= load.y;
    load.y = 0;
  }

  load.file = pc::dos::OpenForReading(fileName);
  pictureFailed = 0;
  if (load.file == pc::dos::kNoFile) {
    pictureFailed = 1;
    pc::Publish(events::PictureFailed{std::string(fileName), events::PictureFailure::Missing});
    return;
  }
  pc::dos::BlockRead(load.file, load.header.data(), kHeaderBytes);
  load.size = pc::dos::FileSize(load.file);

  const std::uint16_t xmax = Word(load.header, kXmaxAt);
  const std::uint16_t ymax = Word(load.header, kYmaxAt);
  const std::int32_t lastColumn = std::min<std::int32_t>(lastCol, xmax);
  // A negative lastRow sets no limit of its own: only the screen's height ends decoding.
  const std::int32_t lastWantedRow = lastRow < 0 ? std::numeric_limits<std::int32_t>::max()
                                                 : std::min<std::int32_t>(lastRow, ymax);
  load.endRow = std::min<std::int32_t>(lastWantedRow, display::VideoState.height);

  load.kind = KindOf(load.header[kBitsPerPixelAt], load.header[kNPlanesAt]);
  load.bytesPerLine = Word(load.header, kBytesPerLineAt);
  load.lineLength = load.kind == Kind::Colours16 ? 4 * static_cast<std::int32_t>(load.bytesPerLine)
                                                 : load.bytesPerLine;
  const std::int32_t wanted = lastColumn - load.firstCol + 1;
  load.drawCount = std::min(wanted, PixelsPerRow(load) - load.firstCol);

  PrepareColours(load, palette);
  if (remapPictures == 1 && load.kind == Kind::Colours256) {
    Decode<true>(load);
  } else {
    Decode<false>(load);
  }
  pc::dos::Close(load.file);
  pc::Publish(events::PictureOpened{std::string(fileName)});
}

}  // namespace pictures
