// The BIOS keyboard interrupt routine (INT 9); the program reads its ring through console.hpp.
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

namespace pc::bios_keyboard {

// The BIOS's INT 9 routine, installed in the vector at power-on.
void KeyboardInterrupt();

void Reset();

}  // namespace pc::bios_keyboard
