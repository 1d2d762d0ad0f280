// What a host may see and call of the emulated PC: the one header that src/hosts/ includes
// from pc/. Everything else of the PC is the guest's.
//
// - Power: PowerOn attaches a host and resets the machine; PowerOff ends it (the headless
//   host's time limit, the SDL host's window closed or SIGTERM).
// - Time: Now, the emulated time, and the Host interface the PC calls as time moves on.
// - Keyboard: QueueScanByte hands set-1 scan-code bytes to the keyboard controller, Pending
//   says how many it still holds; scan_codes names the bytes; the BIOS data area's keyboard
//   buffer tells a scripted host that the guest has taken a key.
// - Screen: the video BIOS's Screen (mode, blanking, display memory and the rows written
//   since the last look) and the DAC's colours (and whether they changed).
// - Files: the DOS current directory the guest opens its files in.
#pragma once

#include "pc/bios/bios_data.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/board.hpp"
#include "pc/chips/dac.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/chips/scan_codes.hpp"
#include "pc/clock.hpp"
#include "pc/dos/dos.hpp"
#include "pc/host.hpp"
#include "pc/power_off.hpp"
