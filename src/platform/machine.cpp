/*
 * Keeps the machine's clock and its attached host, and resets the devices at power-on. SyncHost
 * tells the host the time and notes when it is next due; PollPoint charges time, gives the host
 * its turn and then delivers interrupts.
 */
#include "platform/machine.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/bios_data.hpp"
#include "platform/bios_keyboard.hpp"
#include "platform/dac.hpp"
#include "platform/dos.hpp"
#include "platform/host/host.hpp"
#include "platform/interrupts.hpp"
#include "platform/keyboard_controller.hpp"
#include "platform/random.hpp"
#include "platform/speaker.hpp"
#include "platform/speed.hpp"
#include "platform/timer.hpp"
#include "platform/video_bios.hpp"

namespace platform {

namespace detail {
Nanoseconds now = 0;
Nanoseconds nextHostSync = 0;
}  // namespace detail

namespace {
Host* host = nullptr;
}

void detail::SyncHost() {
  if (host == nullptr) {
    nextHostSync = now + 1'000'000;
    return;
  }
  const Nanoseconds next = host->Advance(now);
  // The next sync must lie ahead of the clock: at now = 500, an answer of 500 or less becomes 501.
  nextHostSync = next > now ? next : now + 1;
}

void PowerOn(Host& newHost) {
  host = &newHost;
  detail::now = 0;
  detail::nextHostSync = 0;
  bios_data::Reset();
  interrupts::Reset();
  keyboard_controller::Reset();
  bios_keyboard::Reset();
  console::Reset();
  timer::Reset(newHost.StartTime());
  video_bios::Reset();
  dac::Reset();
  dos::Reset();
  SetRandomSeed(0);
}

Host& CurrentHost() {
  return *host;
}

void PollPoint() {
  Charge(speed::kPollPoint);
  if (host != nullptr) host->AtPollPoint(detail::now);
  interrupts::DeliverPending();
}

void PowerOff(int status) {
  if (host != nullptr) {
    // NoSound reaches the host through CurrentHost, which dereferences the pointer unchecked, so
    // it stays inside this test.
    NoSound();
    host->PowerOff(status);
  }
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

}  // namespace platform
