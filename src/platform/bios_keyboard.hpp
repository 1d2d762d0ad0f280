// The BIOS keyboard interrupt routine (INT 9) and the console's read-key.
//
// The routine reads port 60h, keeps the shift state at 0040:0017 and turns make codes into
// words of the ring at 0040:001E (low byte ASCII, high byte scan code) with a US layout.
// Keys without a character store ASCII 0 and their scan code; Alt+letter gives 0 and the
// letter's scan code (Alt+N is 00h 31h). A full ring drops the key. Pause (E1h 1Dh 45h)
// holds the machine inside the routine until the next key is pressed, which is consumed.
// Ctrl+Break empties the ring and stores the word 0000h. Ctrl+Alt+Del restarts the machine:
// the program ends at once, without its end steps.
#pragma once

#include <cstdint>

namespace platform::bios_keyboard {

// The BIOS's INT 9 routine, installed in the vector at power-on.
void KeyboardInterrupt();

void Reset();

}  // namespace platform::bios_keyboard

namespace platform::console {

// The console's read-key: the next character of the keyboard ring, waiting for one if it is
// empty (a poll point). A key without a character gives 0, and its scan code at the next
// call; Ctrl+Break gives 3.
std::uint8_t ReadKey();

// True when a key is waiting (a poll point), as the console's key-pressed test.
bool KeyPressed();

// The console's own Ctrl+Break check; on at start.
void SetCheckBreak(bool on);
bool CheckBreak();

void Reset();

}  // namespace platform::console
