// Telling the service manager (systemd, Type=notify) how the kiosk is doing: READY=1 once the
// first picture is on the screen, and WATCHDOG=1 while the guest program goes on reaching
// poll points, so that a program stuck in a loop gets the kiosk restarted after WatchdogSec.
// Built without libsystemd, or started by anything else, nothing is sent.
#pragma once

#include "pc/host_view.hpp"

namespace hosts::sdl {

// Whether this build can talk to the service manager at all.
bool ServiceNotifyBuiltIn();

// The watchdog period the service manager asked for (WATCHDOG_USEC), 0 when none.
pc::Nanoseconds ServiceWatchdogPeriod();

// Sends one state line ("READY=1", "WATCHDOG=1", ...) when a manager listens.
void NotifyService(const char* state);

// When the manager is to hear that the guest is alive, on the wall clock (nanoseconds): at
// most every quarter period, and only from a poll point. A stall of more than half the period
// without one is reported once.
class GuestWatchdog {
 public:
  explicit GuestWatchdog(pc::Nanoseconds period = 0) : period_(period) {}

  bool Enabled() const { return period_ > 0; }
  pc::Nanoseconds Period() const { return period_; }

  // The guest is at a poll point at wall time wall; true when WATCHDOG=1 is due.
  bool AtPollPoint(pc::Nanoseconds wall);

  // Emulated time moved on at wall time wall; true once for each stall to report.
  bool Stalled(pc::Nanoseconds wall);

 private:
  pc::Nanoseconds period_ = 0;
  pc::Nanoseconds lastPoll_ = -1;
  pc::Nanoseconds lastPing_ = -1;
  bool reported_ = false;
};

}  // namespace hosts::sdl
