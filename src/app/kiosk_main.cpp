// kiosk: the presentation on the real machine. It reads no command line; the pictures and
// the optional font files come from the current directory.
#include "platform/dos.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/machine.hpp"
#include "presentation/main_menu.hpp"

int main() {
  static platform::SdlHost host(platform::SdlHostOptionsFromEnvironment());
  if (!host.Open()) return platform::SdlHost::kNoDisplayStatus;
  platform::PowerOn(host);
  platform::dos::Terminate(presentation::RunKiosk());
}
