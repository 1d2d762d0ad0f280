/*
 * Passes states to systemd where libsystemd is built in, and times the watchdog by the guest's
 * poll points; a zero period turns GuestWatchdog off.
 */
#include "hosts/sdl/service_notify.hpp"

#ifdef KIOSK_HAVE_LIBSYSTEMD
#include <systemd/sd-daemon.h>
#endif

namespace hosts::sdl {

bool ServiceNotifyBuiltIn() {
#ifdef KIOSK_HAVE_LIBSYSTEMD
  return true;
#else
  return false;
#endif
}

pc::Nanoseconds ServiceWatchdogPeriod() {
#ifdef KIOSK_HAVE_LIBSYSTEMD
  std::uint64_t usec = 0;
  if (sd_watchdog_enabled(0, &usec) > 0) return static_cast<pc::Nanoseconds>(usec) * 1000;
#endif
  return 0;
}

void NotifyService([[maybe_unused]] const char* state) {
#ifdef KIOSK_HAVE_LIBSYSTEMD
  sd_notify(0, state);
#endif
}

bool GuestWatchdog::AtPollPoint(pc::Nanoseconds wall) {
  if (period_ <= 0) return false;
  lastPoll_ = wall;
  reported_ = false;
  // With a 20 s period, pings are at least 5 s apart; the first poll pings at once.
  if (lastPing_ >= 0 && wall - lastPing_ < period_ / 4) return false;
  lastPing_ = wall;
  return true;
}

bool GuestWatchdog::Stalled(pc::Nanoseconds wall) {
  if (period_ <= 0 || lastPoll_ < 0 || reported_) return false;
  // At 20 s, a gap above 10 s counts; the next poll clears reported_.
  if (wall - lastPoll_ <= period_ / 2) return false;
  reported_ = true;
  return true;
}

}  // namespace hosts::sdl
