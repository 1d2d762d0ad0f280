// All of display memory at once, for tests that paint or fill it in one step where a program
// goes through the window at A000h. Handing it out marks every block as changed, as the
// window's own writes mark theirs, so the host's next frame sends the whole screen again.
#pragma once

#include <cstdint>

namespace pc::video_bios::detail {
// Defined beside display memory in video_bios.cpp; no program reaches it, so only the tests
// declare it.
std::uint8_t* WritableDisplayMemory();
}  // namespace pc::video_bios::detail

namespace kiosk_test {

inline std::uint8_t* WritableDisplayMemory() {
  return pc::video_bios::detail::WritableDisplayMemory();
}

}  // namespace kiosk_test
