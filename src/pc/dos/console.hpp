// The run-time's console: the program's reads of the keyboard and its calibrated delay. Keys
// come from the ring that the BIOS keyboard routine (bios_keyboard.hpp) fills at 0040:001E.
#pragma once

#include <cstdint>

namespace pc::console {

// The console's read-key: the next character of the keyboard ring, waiting for one if it is
// empty (a poll point). A key without a character gives 0, and its scan code at the next
// call; Ctrl+Break gives 3.
std::uint8_t ReadKey();

// True when a key is waiting (a poll point), as the console's key-pressed test.
bool KeyPressed();

// The console's own Ctrl+Break check; on at start.
void SetCheckBreak(bool on);

// The calibrated delay of the run-time: spends ms milliseconds of emulated time, polling
// once every millisecond.
void Delay(std::uint16_t ms);

void Reset();

}  // namespace pc::console
