#include "pc/bios/video_bios.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "events/events.hpp"
#include "pc/chips/dac.hpp"
#include "pc/host.hpp"
#include "pc/publish.hpp"

namespace pc::video_bios {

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

struct FreeMemory {
  void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};

// Display memory as allocated, each bank zeroed when it is first used (the window moved onto
// it, or a screen shown from it): the kiosk's screens use 300 KiB of the 4 MiB, and zeroing
// all of it at start (as calloc does where the allocator cannot tell fresh pages, in the
// browser) took longer than everything else before the first frame.
std::unique_ptr<std::uint8_t[], FreeMemory> AllocateDisplayMemory() {
  auto* bytes = static_cast<std::uint8_t*>(std::malloc(kDisplayMemorySize));
  if (bytes == nullptr) throw std::bad_alloc();
  return std::unique_ptr<std::uint8_t[], FreeMemory>(bytes);
}

constexpr std::size_t kBanks = kDisplayMemorySize / kWindowSize;
const std::unique_ptr<std::uint8_t[], FreeMemory> memory = AllocateDisplayMemory();
std::array<bool, kBanks> zeroed{};

void Zero(std::size_t b) {
  if (zeroed[b]) return;
  std::memset(memory.get() + b * kWindowSize, 0, kWindowSize);
  zeroed[b] = true;
}
// The banks the window has been on since display memory was last cleared: only they can
// hold anything but zeros.
std::array<bool, kBanks> usedBanks{};
std::vector<std::uint8_t> changes(kChangeBlocks, 1);  // 1: the block was written
std::uint32_t bank = 0;
std::uint64_t moves = 0;
Screen screen;

// Out of the way of the window's moves, which come with every pixel of some loops.
[[gnu::cold, gnu::noinline]] void FirstUse(std::uint32_t b) {
  Zero(b);
  usedBanks[b] = true;
}

void MoveWindow(std::uint32_t newBank) {
  bank = newBank;
  if (!usedBanks[bank]) [[unlikely]] {
    FirstUse(bank);  // a bank in use is zeroed already
  }
  detail::window = memory.get() + static_cast<std::size_t>(bank) * kWindowSize;
  detail::windowChanges =
      changes.data() + ((static_cast<std::size_t>(bank) * kWindowSize) >> kChangeBlockShift);
  ++moves;
}

void ClearMemory() {
  for (std::size_t b = 0; b < usedBanks.size(); ++b) {
    if (usedBanks[b]) std::fill_n(memory.get() + b * kWindowSize, kWindowSize, 0);
    usedBanks[b] = false;
  }
  std::fill(changes.begin(), changes.end(), 1);
}

void ClearAndLoadPalette() {
  ClearMemory();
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
    pc::Publish(events::BiosModeSet{number});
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
    pc::Publish(events::BiosModeSet{static_cast<std::uint16_t>(screen.mode)});
    return;
  }
  if (ah == 0x12 && (r.bx & 0xFF) == 0x36) {
    screen.blanked = al == 0x01;
    pc::Publish(events::DisplayBlanked{screen.blanked});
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
  for (std::size_t b = 0; b < kBanks; ++b) Zero(b);
  usedBanks.fill(true);
  return memory.get();
}
}  // namespace detail

Screen CurrentScreen() {
  return screen;
}
const std::uint8_t* DisplayMemory() {
  // The banks the screen is shown from hold zeros where nothing was written yet.
  const std::size_t shown = static_cast<std::size_t>(screen.width) * screen.height;
  for (std::size_t b = 0; b < kBanks && b * kWindowSize < shown; ++b) Zero(b);
  return memory.get();
}
std::uint32_t WindowBank() {
  return bank;
}
std::uint64_t WindowMoves() {
  return moves;
}

namespace {

// The first mark of first .. last that is set, or last + 1; eight marks a step.
std::size_t FirstMarked(const std::uint8_t* marks, std::size_t first, std::size_t last) {
  for (; first + 8 <= last + 1; first += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, marks + first, sizeof eight);
    if (eight != 0) break;
  }
  while (first <= last && marks[first] == 0) ++first;
  return first;
}

// The last mark of first .. last that is set, given that one is.
std::size_t LastMarked(const std::uint8_t* marks, std::size_t first, std::size_t last) {
  for (; last >= first + 8; last -= 8) {
    std::uint64_t eight;
    std::memcpy(&eight, marks + last - 7, sizeof eight);
    if (eight != 0) break;
  }
  while (marks[last] == 0) --last;
  return last;
}

}  // namespace

ChangedArea TakeChanges(int width, int height, std::uint8_t* rows) {
  ChangedArea area;
  area.firstColumn = width;
  const std::size_t rowBytes = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t screenBytes =
      std::min<std::size_t>(rowBytes * std::max(height, 0), kDisplayMemorySize);
  std::fill_n(rows, std::max(height, 0), 0);
  // Rows wholly in display memory; a row that runs past its end is never shown changed.
  const std::size_t shownRows = rowBytes == 0 ? 0 : screenBytes / rowBytes;
  const std::size_t blocks =
      shownRows == 0 ? 0 : ((shownRows * rowBytes - 1) >> kChangeBlockShift) + 1;
  // From each written block to the rows that share it, and on from the start of the row
  // after them: the unwritten stretches between are skipped eight marks a step, which costs
  // less than looking at every row of a frame where little was written.
  std::size_t y = 0;
  while (y < shownRows) {
    const std::size_t marked =
        FirstMarked(changes.data(), (rowBytes * y) >> kChangeBlockShift, blocks - 1);
    if (marked >= blocks) break;
    y = std::max(y, (marked << kChangeBlockShift) / rowBytes);
    const std::size_t lastRow =
        std::min(shownRows - 1, (((marked + 1) << kChangeBlockShift) - 1) / rowBytes);
    for (; y <= lastRow; ++y) {
      const std::size_t start = rowBytes * y;
      const std::size_t first = start >> kChangeBlockShift;
      const std::size_t last = (start + rowBytes - 1) >> kChangeBlockShift;
      const std::size_t firstMarked = FirstMarked(changes.data(), first, last);
      if (firstMarked > last) continue;
      const std::size_t lastMarked = LastMarked(changes.data(), firstMarked, last);
      rows[y] = 1;
      ++area.rows;
      const std::size_t from = std::max(firstMarked << kChangeBlockShift, start) - start;
      const std::size_t to =
          std::min((lastMarked + 1) << kChangeBlockShift, start + rowBytes) - start;
      area.firstColumn = std::min(area.firstColumn, static_cast<int>(from));
      area.endColumn = std::max(area.endColumn, static_cast<int>(to));
    }
  }
  if (area.rows == 0) area.firstColumn = 0;
  // Only the screen's blocks are looked at and forgotten; writes beyond it show nowhere, and
  // a mode set that would show them marks everything anyway.
  if (screenBytes > 0) {
    std::fill_n(changes.begin(), ((screenBytes - 1) >> kChangeBlockShift) + 1, 0);
  }
  return area;
}

void Reset() {
  ClearMemory();
  screen = Screen{};
  screen.mode = kTextMode;
  bank = 0;
  Zero(0);
  usedBanks[0] = true;
  moves = 0;
  detail::window = memory.get();
  detail::windowChanges = changes.data();
}

}  // namespace pc::video_bios
