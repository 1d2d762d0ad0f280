#include "hosts/sdl/session_bus.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace hosts::sdl {

void LaunchNoSessionBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != 0) {
    struct stat info {};
    const std::string bus = std::string(runtime) + "/bus";
    if (::stat(bus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return;
  }
  // An address of no known kind: libdbus fails to connect without trying anything else.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace hosts::sdl
