// The machine switched off.
#pragma once

namespace pc {

// The machine stops: the speaker is silenced, the host is told (it flushes its log and
// frames) and the process ends with status. Called by the DOS run-time for every end of the
// program, and by a host that switches the machine off.
[[noreturn]] void PowerOff(int status);

}  // namespace pc
