/*
 * Silences the speaker and publishes the end while the host still runs, since the host's PowerOff
 * may unwind instead of returning to the flush and exit.
 */
#include "pc/power_off.hpp"

#include <cstdio>
#include <cstdlib>

#include "events/events.hpp"
#include "pc/chips/speaker.hpp"
#include "pc/host.hpp"
#include "pc/publish.hpp"

namespace pc {

void PowerOff(int status) {
  if (HasHost()) {
    NoSound();
    Publish(events::PowerOff{status});
    CurrentHost().PowerOff(status);
  }
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

}  // namespace pc
