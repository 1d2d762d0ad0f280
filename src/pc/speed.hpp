// What things cost on the period machine that the emulated PC stands for: a 486DX2/66 with a
// VESA local-bus SVGA card and its video BIOS, running in real mode. The figures are chosen
// so that the presentation's unpaced loops run as fast as they did there: one snowfall frame
// (1,500 single-pixel writes, each with its own window move) takes about one display refresh,
// and the line wipe (460,800 pattern-stepped pixels) about a quarter of a second. With the
// values below: a snow frame is 1,500 x (0.5 + 10.6) us = 16.65 ms (one refresh at 60 Hz),
// a line wipe 230.4 ms of pixels and about 2,100 window moves, 252 ms.
#pragma once

#include "pc/clock.hpp"

namespace pc::speed {

// One byte written to display memory by a pixel-at-a-time loop (address, test, store).
inline constexpr Nanoseconds kPixelWrite = 500;
// One byte of a block copy or fill into display memory (REP MOVSW over the local bus).
inline constexpr Nanoseconds kBlockByte = 40;
// A video BIOS call that only changes a register of the adapter: the VBE window move.
inline constexpr Nanoseconds kWindowMove = 10'600;
// Any other video BIOS call (mode query, refresh control); a mode set costs more.
inline constexpr Nanoseconds kVideoBiosCall = 20'000;
inline constexpr Nanoseconds kModeSet = 50'000'000;
// One IN or OUT on the ISA bus.
inline constexpr Nanoseconds kPortAccess = 1'000;
// One pass through a poll point (a flag test, a BIOS data read, an STI).
inline constexpr Nanoseconds kPollPoint = 2'000;
// A DOS call (open, seek, close) and the transfer of one byte of a block read.
inline constexpr Nanoseconds kDosCall = 200'000;
inline constexpr Nanoseconds kDiskByte = 1'000;

}  // namespace pc::speed
