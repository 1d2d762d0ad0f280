#include "kiosk/display/raster.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "kiosk/display/video_modes.hpp"
#include "pc/bios/video_bios.hpp"

namespace display {

// Row 0 is unused so that a pattern's number is its index.
const std::array<std::array<std::uint8_t, 8>, 6> LinePatterns = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1},
    {1, 0, 1, 0, 1, 0, 1, 0},
    {1, 1, 0, 0, 1, 1, 0, 0},
    {1, 0, 0, 0, 1, 0, 0, 0},
    {1, 1, 1, 0, 1, 1, 1, 0},
}};

std::uint8_t linePattern = 1;

namespace {

constexpr std::uint32_t kWindowSize = pc::video_bios::kWindowSize;

std::uint8_t BankOf(std::uint32_t linear) {
  return static_cast<std::uint8_t>(linear >> 16);
}

std::uint16_t OffsetOf(std::uint32_t linear) {
  return static_cast<std::uint16_t>(linear);
}

// A run of count bytes from linear offset L, in at most two pieces: the window shows L's bank
// first, and the next bank for whatever passes the window's end. Rows are never longer than
// a bank, so a third piece cannot arise.
template <typename WritePiece>
void WriteRun(std::uint32_t linear, std::uint32_t count, WritePiece writePiece) {
  const std::uint8_t bank = BankOf(linear);
  const std::uint16_t offset = OffsetOf(linear);
  SetBank(bank);
  const std::uint32_t room = kWindowSize - offset;
  if (count <= room) {
    writePiece(offset, 0, count);
    return;
  }
  writePiece(offset, 0, room);
  SetBank(static_cast<std::uint8_t>(bank + 1));
  writePiece(0, room, count - room);
}

bool RowOnScreen(int y) {
  return y >= 0 && y < VideoState.height;
}

bool ColumnOnScreen(int x) {
  return x >= 0 && x < VideoState.width;
}

// Orders a span and cuts it to 0..limit-1; false when nothing of it is left.
bool ClipSpan(int& from, int& to, int limit) {
  if (from > to) std::swap(from, to);
  if (from < 0) from = 0;
  if (to >= limit) to = limit - 1;
  return from <= to;
}

const std::array<std::uint8_t, 8>& CurrentPattern() {
  // A pattern number outside 1 to 5 would index past the table; fall back to solid.
  return linePattern >= 1 && linePattern <= 5 ? LinePatterns[linePattern] : LinePatterns[1];
}

// Visits the pixels (from..to, y) left to right; the window follows the offset into the next
// bank when it wraps past FFFFh.
void PatternRow(int from, int to, int y, int phase, const std::array<std::uint8_t, 8>& pattern,
                std::uint8_t colour) {
  const std::uint32_t linear =
      LinearOffset(static_cast<std::int16_t>(from), static_cast<std::int16_t>(y));
  std::uint8_t bank = BankOf(linear);
  std::uint16_t offset = OffsetOf(linear);
  SetBank(bank);
  for (int x = from; x <= to; ++x) {
    if (pattern[phase] != 0) pc::window::WriteByte(offset, colour);
    phase = (phase + 1) & 7;
    if (++offset == 0) SetBank(++bank);
  }
}

// Visits the pixels (x, from..to) top to bottom; each step adds width to the window offset,
// and a carry out of it moves the window one bank on: the wrapped offset is the same column
// one row down.
void PatternColumn(int from, int to, int x, int phase, const std::array<std::uint8_t, 8>* pattern,
                   std::uint8_t colour) {
  const std::uint32_t linear =
      LinearOffset(static_cast<std::int16_t>(x), static_cast<std::int16_t>(from));
  std::uint8_t bank = BankOf(linear);
  std::uint32_t offset = OffsetOf(linear);
  const std::uint32_t width = static_cast<std::uint16_t>(VideoState.width);
  SetBank(bank);
  for (int y = from; y <= to; ++y) {
    if (pattern == nullptr || (*pattern)[phase] != 0) {
      pc::window::WriteByte(static_cast<std::uint16_t>(offset), colour);
    }
    phase = (phase + 1) & 7;
    offset += width;
    if (offset >= kWindowSize) {
      offset -= kWindowSize;
      SetBank(++bank);
    }
  }
}

// Walks a line that is neither horizontal nor vertical one major step at a time; pixels go
// through PutPixel, which clips each of them.
void SteppedLine(int x1, int y1, int x2, int y2, int phase,
                 const std::array<std::uint8_t, 8>& pattern, std::uint8_t colour) {
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  auto visit = [&](int x, int y) {
    if (pattern[phase] != 0) {
      PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colour);
    }
    phase = (phase + 1) & 7;
  };
  if (dx > dy) {
    int x, y, end, step;
    if (x1 > x2) {
      x = x2, y = y2, end = x1, step = y1 > y2 ? 1 : -1;
    } else {
      x = x1, y = y1, end = x2, step = y1 < y2 ? 1 : -1;
    }
    int error = dx / 2;
    visit(x, y);
    while (x < end) {
      ++x;
      error -= dy;
      if (error < 0) {
        error += dx;
        y += step;
      }
      visit(x, y);
    }
  } else {
    int x, y, end, step;
    if (y1 > y2) {
      x = x2, y = y2, end = y1, step = x1 > x2 ? 1 : -1;
    } else {
      x = x1, y = y1, end = y2, step = x1 < x2 ? 1 : -1;
    }
    int error = dy / 2;
    visit(x, y);
    while (y < end) {
      ++y;
      error -= dx;
      if (error < 0) {
        error += dy;
        x += step;
      }
      visit(x, y);
    }
  }
}

}  // namespace

void InitRaster() {
  linePattern = 1;
}

void CopyRow(std::int16_t x, std::int16_t y, const std::uint8_t* source, std::uint16_t count) {
  if (VideoState.graphicsActive == 0 || x >= VideoState.width || !RowOnScreen(y)) return;
  // In 32 bits, so that a long run near the right edge cannot wrap around to the left.
  const int start = x < 0 ? 0 : x;
  const int end =
      std::min(static_cast<int>(x) + static_cast<int>(count), static_cast<int>(VideoState.width));
  if (end <= start) return;
  const std::uint8_t* first = source + (start - x);
  WriteRun(LinearOffset(static_cast<std::int16_t>(start), y),
           static_cast<std::uint32_t>(end - start),
           [first](std::uint16_t offset, std::uint32_t skip, std::uint32_t n) {
             pc::window::Copy(offset, first + skip, n);
           });
}

void HLine(std::int16_t x1, std::int16_t x2, std::int16_t y, std::uint8_t colour) {
  if (VideoState.graphicsActive == 0 || !RowOnScreen(y)) return;
  if (x1 == x2) {
    PutPixel(x1, y, colour);
    return;
  }
  int from = x1, to = x2;
  if (!ClipSpan(from, to, VideoState.width)) return;
  WriteRun(LinearOffset(static_cast<std::int16_t>(from), y),
           static_cast<std::uint32_t>(to - from + 1),
           [colour](std::uint16_t offset, std::uint32_t, std::uint32_t n) {
             pc::window::Fill(offset, colour, n);
           });
}

void VLine(std::int16_t y1, std::int16_t y2, std::int16_t x, std::uint8_t colour) {
  if (VideoState.graphicsActive == 0 || !ColumnOnScreen(x)) return;
  if (y1 == y2) {
    PutPixel(x, y1, colour);
    return;
  }
  int from = y1, to = y2;
  if (!ClipSpan(from, to, VideoState.height)) return;
  PatternColumn(from, to, x, 0, nullptr, colour);
}

void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::uint8_t colour) {
  if (VideoState.graphicsActive == 0) return;
  if (x1 == x2 && y1 == y2) {
    PutPixel(x1, y1, colour);
    return;
  }
  const std::array<std::uint8_t, 8>& pattern = CurrentPattern();
  if (y1 == y2) {
    // The phase follows the first point as passed; columns clipped away do not advance it.
    const int phase = x1 & 7;
    if (!RowOnScreen(y1)) return;
    int from = x1, to = x2;
    if (!ClipSpan(from, to, VideoState.width)) return;
    PatternRow(from, to, y1, phase, pattern, colour);
    return;
  }
  if (x1 == x2) {
    const int phase = y1 & 7;
    if (!ColumnOnScreen(x1)) return;
    int from = y1, to = y2;
    if (!ClipSpan(from, to, VideoState.height)) return;
    PatternColumn(from, to, x1, phase, &pattern, colour);
    return;
  }
  SteppedLine(x1, y1, x2, y2, x1 & 7, pattern, colour);
}

void ClearScreen(std::uint8_t colour) {
  if (VideoState.graphicsActive == 0) return;
  // The bank number is 8 bits and is tested after each fill, so a bank count of 0 runs
  // through all 256 bank numbers.
  std::uint8_t bank = 0;
  do {
    SetBank(bank);
    pc::window::Fill(0, colour, kWindowSize);
    ++bank;
  } while (bank != VideoState.bankCount);
}

}  // namespace display
