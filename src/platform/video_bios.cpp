#include "platform/video_bios.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/dac.hpp"
#include "platform/events.hpp"
#include "platform/host/host.hpp"

namespace platform::video_bios {

namespace detail {
std::uint8_t* window = nullptr;
std::uint8_t* windowChanges = nullptr;
}  // namespace detail

namespace {

constexpr std::uint16_t kVbeSuccess = 0x004F;
constexpr std::uint16_t kVbeFailed = 0x014F;
constexpr std::uint16_t kTextMode = 0x03;

struct GraphicsMode {
  std::uint16_t number;
  int width;
  int height;
};

// The 256-colour packed-pixel modes the adapter offers.
constexpr std::array<GraphicsMode, 6> kModes = {{
    {0x02D, 640, 350},
    {0x100, 640, 400},
    {0x101, 640, 480},
    {0x103, 800, 600},
    {0x105, 1024, 768},
    {0x107, 1280, 1024},
}};

std::vector<std::uint8_t> memory(kDisplayMemorySize);
std::vector<std::uint8_t> changes(kChangeBlocks, 1);  // 1: the block was written
std::uint32_t bank = 0;
std::uint64_t moves = 0;
Screen screen;

void MoveWindow(std::uint32_t newBank) {
  bank = newBank;
  detail::window = memory.data() + static_cast<std::size_t>(bank) * kWindowSize;
  detail::windowChanges =
      changes.data() + ((static_cast<std::size_t>(bank) * kWindowSize) >> kChangeBlockShift);
  ++moves;
}

void ClearAndLoadPalette() {
  std::fill(memory.begin(), memory.end(), 0);
  std::fill(changes.begin(), changes.end(), 1);
  dac::LoadDefaultPalette();
  MoveWindow(0);
}

void SetVbeMode(Registers& r) {
  const std::uint16_t number = r.bx & 0x3FFF;
  for (const GraphicsMode& mode : kModes) {
    if (mode.number != number) continue;
    ClearAndLoadPalette();
    screen.graphics = true;
    screen.width = mode.width;
    screen.height = mode.height;
    screen.mode = number;
    Charge(speed::kModeSet);
    events::Publish(events::BiosModeSet{number});
    r.ax = kVbeSuccess;
    return;
  }
  r.ax = kVbeFailed;
}

void SetWindow(Registers& r) {
  const std::uint8_t subfunction = r.bx >> 8;
  const std::uint8_t windowNumber = r.bx & 0xFF;
  if (windowNumber != 0) {
    r.ax = kVbeFailed;
    return;
  }
  if (subfunction == 0x01) {
    r.dx = static_cast<std::uint16_t>(bank);
    r.ax = kVbeSuccess;
    return;
  }
  if (static_cast<std::uint32_t>(r.dx) * kWindowSize >= kDisplayMemorySize) {
    r.ax = kVbeFailed;  // beyond display memory: the window stays
    return;
  }
  MoveWindow(r.dx);
  r.ax = kVbeSuccess;
}

// The controller information block of a VBE 1.2 BIOS; its far pointers (OEM name, mode
// list) are left 0, as nothing in this machine could follow them.
void WriteControllerInfo(std::uint8_t* block) {
  constexpr std::size_t kBlockSize = 256;
  constexpr std::uint16_t kVersion = 0x0102;
  constexpr std::uint16_t kMemoryBlocks = kDisplayMemorySize / kWindowSize;
  std::memset(block, 0, kBlockSize);
  std::memcpy(block, "VESA", 4);
  block[4] = kVersion & 0xFF;
  block[5] = kVersion >> 8;
  block[18] = kMemoryBlocks & 0xFF;
  block[19] = kMemoryBlocks >> 8;
}

}  // namespace

void Int10(Registers& r) {
  const std::uint8_t ah = r.ax >> 8;
  const std::uint8_t al = r.ax & 0xFF;
  if (r.ax == 0x4F05) {
    Charge(speed::kWindowMove);
    if (CurrentHost().HasVesaBios()) SetWindow(r);
    return;
  }
  Charge(speed::kVideoBiosCall);
  if (ah == 0x4F) {
    if (!CurrentHost().HasVesaBios()) return;  // no VBE: AX comes back unchanged
    if (al == 0x00) {
      if (r.esDi != nullptr) WriteControllerInfo(r.esDi);
      r.ax = kVbeSuccess;
    } else if (al == 0x02) {
      SetVbeMode(r);
    } else {
      r.ax = kVbeFailed;
    }
    return;
  }
  if (ah == 0x00) {
    ClearAndLoadPalette();
    screen.graphics = false;
    screen.width = screen.height = 0;
    screen.mode = al & 0x7F;
    Charge(speed::kModeSet);
    events::Publish(events::BiosModeSet{static_cast<std::uint16_t>(screen.mode)});
    return;
  }
  if (ah == 0x12 && (r.bx & 0xFF) == 0x36) {
    screen.blanked = al == 0x01;
    events::Publish(events::DisplayBlanked{screen.blanked});
    r.ax = 0x1212;  // function supported
    return;
  }
}

namespace detail {
// All of display memory for writing, every block marked as changed. Not in video_bios.hpp:
// a program writes only through the window; the tests that paint the screen in one step
// declare it in their support code (tests/support/display_memory.hpp).
std::uint8_t* WritableDisplayMemory() {
  std::fill(changes.begin(), changes.end(), 1);
  return memory.data();
}
}  // namespace detail

Screen CurrentScreen() {
  return screen;
}
const std::uint8_t* DisplayMemory() {
  return memory.data();
}
std::uint32_t WindowBank() {
  return bank;
}
std::uint64_t WindowMoves() {
  return moves;
}

ChangedArea TakeChanges(int width, int height, std::uint8_t* rows) {
  ChangedArea area;
  const std::size_t rowBytes = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t screenBytes =
      std::min<std::size_t>(rowBytes * std::max(height, 0), kDisplayMemorySize);
  if (height > 0) std::fill_n(rows, height, 0);
  if (screenBytes == 0) return area;
  // Rows shown whole; a last row that display memory holds only in part shows nothing.
  const std::size_t shownBytes = screenBytes / rowBytes * rowBytes;
  const std::size_t blocks = ((screenBytes - 1) >> kChangeBlockShift) + 1;
  area.firstColumn = width;
  // The written blocks are few in a frame: skip the others eight marks at a time. The row
  // of a block only moves forward.
  std::size_t y = 0;
  std::size_t rowStart = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    if (b + 8 <= blocks) {
      std::uint64_t eight;
      std::memcpy(&eight, changes.data() + b, sizeof eight);
      if (eight == 0) {
        b += 7;
        continue;
      }
    }
    if (changes[b] == 0) continue;
    const std::size_t start = b << kChangeBlockShift;
    const std::size_t end = std::min(start + (std::size_t{1} << kChangeBlockShift), shownBytes);
    if (start >= end) break;  // the blocks after the rows shown
    while (rowStart + rowBytes <= start) {
      ++y;
      rowStart += rowBytes;
    }
    for (std::size_t row = y, at = rowStart; at < end; ++row, at += rowBytes) {
      area.firstColumn = std::min(area.firstColumn, static_cast<int>(std::max(start, at) - at));
      area.endColumn =
          std::max(area.endColumn, static_cast<int>(std::min(end, at + rowBytes) - at));
      rows[row] = 1;
    }
  }
  area.rows = static_cast<int>(std::count(rows, rows + height, std::uint8_t{1}));
  if (area.rows == 0) area.firstColumn = 0;
  // Only the screen's blocks are looked at and forgotten; writes beyond it show nowhere, and
  // a mode set that would show them marks everything anyway.
  std::fill_n(changes.begin(), blocks, 0);
  return area;
}

void Reset() {
  std::fill(memory.begin(), memory.end(), 0);
  std::fill(changes.begin(), changes.end(), 1);
  screen = Screen{};
  screen.mode = kTextMode;
  bank = 0;
  moves = 0;
  detail::window = memory.data();
  detail::windowChanges = changes.data();
}

}  // namespace platform::video_bios
