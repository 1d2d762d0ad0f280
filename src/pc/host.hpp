// The one narrow interface between the emulated PC and what it runs on: a real window with
// keyboard and sound (SdlHost) or a virtual clock with scripted keys (HeadlessHost).
#pragma once

#include <cstdint>
#include <string_view>

#include "events/events.hpp"
#include "pc/clock.hpp"
#include "pc/time_of_day.hpp"

namespace pc {

class Host {
 public:
  virtual ~Host() = default;

  // The wall-clock time of day at power-on; the BIOS tick count starts from it.
  virtual TimeOfDay StartTime() = 0;

  // False makes the video BIOS answer VBE function 00h as absent.
  virtual bool HasVesaBios() { return true; }

  // Emulated time has reached now. The host may present a frame, sleep to keep emulated
  // time in step with the wall clock, and queue keyboard bytes (pc::QueueScanByte).
  // It must not run guest code. Returns the emulated time at which it wants to be called
  // again.
  virtual Nanoseconds Advance(Nanoseconds now) = 0;

  // The guest is at a poll point; interrupts may be delivered right after this returns.
  virtual void AtPollPoint(Nanoseconds /*now*/) {}

  // The guest only polls, waiting for a tick or a key. Returns the emulated time of the
  // host's next own event (a key it will type, a frame it will capture, a limit), before which
  // the emulated clock may jump over the guest's idle polls; now keeps the guest polling at
  // its own pace, the choice of a host that keeps in step with the wall clock.
  virtual Nanoseconds NextEventAt(Nanoseconds now) { return now; }

  // The guest waits for an interrupt (WaitForInterrupt) at emulated time now; the next timer
  // tick falls due at nextTick. Returns the emulated time at which the guest goes on, from
  // now (the default: it polls on) to nextTick: a host may sleep until then, and go on
  // earlier when it has queued a keyboard byte. It must not run guest code.
  virtual Nanoseconds Halt(Nanoseconds now, Nanoseconds /*nextTick*/) { return now; }

  // The guest is about to open name in the DOS current directory. A host whose files are
  // fetched when wanted (the web page) makes the file be there first, and may set the current
  // directory then. It must not run guest code.
  virtual void Opening(std::string_view /*name*/) {}

  // The PC speaker: a square wave at hz until Silence.
  virtual void Tone(unsigned /*hz*/) {}
  virtual void Silence() {}

  // An event of the guest (see events.hpp), as it happens.
  virtual void Publish(const events::Event& /*event*/) {}

  // The machine stops with status; the process ends right after this returns. A host may
  // instead not return but unwind to a loop of its own that powers the machine on again.
  virtual void PowerOff(int /*status*/) {}
};

// The host the machine runs on; only valid after PowerOn.
Host& CurrentHost();
// Whether a host is attached (a test may drive parts of the PC without one).
bool HasHost();
// Attaches host, or none (nullptr); PowerOn does it.
void AttachHost(Host* host);

}  // namespace pc
