// The D-Bus session bus SDL connects to (for the screen saver). Where there is none, libdbus
// would start one by running dbus-launch, found through PATH, under the kiosk.
#pragma once

namespace hosts::sdl {

// Before SDL starts: with no session bus address in the environment and no bus socket in
// XDG_RUNTIME_DIR (where libdbus looks next), gives libdbus an address it refuses at once,
// so that SDL goes on without a bus and nothing is launched.
void LaunchNoSessionBus();

}  // namespace hosts::sdl
