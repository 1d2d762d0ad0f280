// Setting a DAC colour register as a program does: its index to the write index at 3C8h,
// then red, green and blue to the data port at 3C9h. The registers keep whole bytes, so a
// test can also give them the higher bits that some adapters hand back.
#pragma once

#include <cstdint>

#include "pc/ports.hpp"

namespace kiosk_test {

inline void SetDacRegister(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  namespace io = pc::io;
  io::OutPort(io::kDacWriteIndex, static_cast<std::uint8_t>(index));
  io::OutPort(io::kDacData, red);
  io::OutPort(io::kDacData, green);
  io::OutPort(io::kDacData, blue);
}

}  // namespace kiosk_test
