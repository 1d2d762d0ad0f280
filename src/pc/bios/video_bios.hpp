// The video BIOS (INT 10h) with the VESA BIOS extension, and display memory seen through
// the 64 KiB window at segment A000h.
//
//   AX=4F00h  VBE controller information: AX=004Fh when present (unless the host has none),
//             and the VBE 1.2 block of 256 bytes at ES:DI ("VESA", version, memory size)
//   AX=4F02h  set mode BX (bits 0-13): 100h 640x400, 101h 640x480, 103h 800x600,
//             105h 1024x768, 107h 1280x1024, all 256 colours, and 2Dh, the 640x350
//             256-colour mode that some adapters number below the VBE range.
//             AX=004Fh on success, 014Fh for a mode the adapter lacks.
//   AX=4F05h  BH=00h set window A (BL=00h) to DX in 64 KiB units: AX=004Fh, or 014Fh with
//             the window left where it was when DX lies beyond display memory
//   AH=00h    set mode AL; AL=03h is 80x25 colour text
//   AH=12h BL=36h  video refresh: AL=01h off (the screen shows black), AL=00h on
// A mode set clears display memory and loads the VGA default palette into the DAC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pc/clock.hpp"
#include "pc/speed.hpp"

namespace pc {

struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  std::uint8_t* esDi = nullptr;  // ES:DI: a buffer in the caller's memory
};

namespace video_bios {

inline constexpr std::uint32_t kDisplayMemorySize = 4 * 1024 * 1024;
inline constexpr std::uint32_t kWindowSize = 65536;

void Int10(Registers& registers);

// What the adapter shows, for the host.
struct Screen {
  bool graphics = false;  // a 256-colour mode (else 80x25 text, shown black)
  bool blanked = false;   // refresh off: the screen shows black
  int width = 0;
  int height = 0;
  std::uint16_t mode = 3;
};
Screen CurrentScreen();

// Display memory from address 0, for the host's frames and for tests: the current mode's
// screen, and every bank the window has been on; other banks are not yet display memory the
// program could have cleared, and hold anything.
const std::uint8_t* DisplayMemory();

// The window's current position in 64 KiB units, and how often it has been moved.
std::uint32_t WindowBank();
std::uint64_t WindowMoves();

// What was written since the host last looked, so that a frame converts and sends only what
// changed. Display memory is tracked in blocks of 64 bytes; the window's writes mark the
// blocks they touch (window::MarkChanged), a mode set marks everything.
inline constexpr int kChangeBlockShift = 6;
inline constexpr std::uint32_t kChangeBlocks = kDisplayMemorySize >> kChangeBlockShift;

// The changes within a screen of height rows of width pixels: rows[y] is 1 for each row that
// a written block touches (0 for the others), and columns first .. end - 1 hold every written
// block's part of those rows. The changes are forgotten afterwards.
struct ChangedArea {
  int rows = 0;  // how many rows changed
  int firstColumn = 0;
  int endColumn = 0;
};
ChangedArea TakeChanges(int width, int height, std::uint8_t* rows);

void Reset();

namespace detail {
extern std::uint8_t* window;         // display memory at the window's position
extern std::uint8_t* windowChanges;  // the change marks of the window's first block
}  // namespace detail

}  // namespace video_bios

// Writes into the window at A000h:offset. They never reach beyond the window, and so never
// beyond display memory; each charges what it costs on the period machine.
namespace window {

inline void MarkChanged(std::uint16_t offset, std::size_t count) {
  if (count == 0) return;
  const std::size_t first = offset >> video_bios::kChangeBlockShift;
  const std::size_t last = (offset + count - 1) >> video_bios::kChangeBlockShift;
  std::memset(video_bios::detail::windowChanges + first, 1, last - first + 1);
}

inline void WriteByte(std::uint16_t offset, std::uint8_t value) {
  video_bios::detail::window[offset] = value;
  video_bios::detail::windowChanges[offset >> video_bios::kChangeBlockShift] = 1;
  Charge(speed::kPixelWrite);
}

// Copies count bytes to offset; bytes that would pass the window's end are not written.
inline void Copy(std::uint16_t offset, const std::uint8_t* source, std::size_t count) {
  const std::size_t room = video_bios::kWindowSize - offset;
  if (count > room) count = room;
  std::memcpy(video_bios::detail::window + offset, source, count);
  MarkChanged(offset, count);
  Charge(static_cast<Nanoseconds>(count) * speed::kBlockByte);
}

// Fills count bytes from offset with value, within the window.
inline void Fill(std::uint16_t offset, std::uint8_t value, std::size_t count) {
  const std::size_t room = video_bios::kWindowSize - offset;
  if (count > room) count = room;
  std::memset(video_bios::detail::window + offset, value, count);
  MarkChanged(offset, count);
  Charge(static_cast<Nanoseconds>(count) * speed::kBlockByte);
}

}  // namespace window
}  // namespace pc
