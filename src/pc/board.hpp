// The board: powering the emulated PC on.
#pragma once

namespace pc {

class Host;

// Resets every device of the machine and attaches it to host. Everything the guest sees
// starts from its power-on state: BIOS data area, vectors (the BIOS's timer and keyboard
// routines in INT 8 and INT 9), DAC, display memory, DOS, the tick count at the host's time
// of day.
void PowerOn(Host& host);

}  // namespace pc
