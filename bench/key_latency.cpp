// Key latency of the SDL host on a private X server (Xvfb): from a key press sent to the X
// server (XTest) until the guest finds the key in the BIOS buffer, while the guest waits on a
// page with nothing moving (the host asleep until the next tick or a key) and while it is busy
// (polling the keyboard between 1 ms delays, as during the snowfall).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hosts/sdl/sdl_host.hpp"
#include "kiosk/keyboard/keyboard_guard.hpp"
#include "kiosk/presentation/waits.hpp"
#include "pc/board.hpp"
#include "pc/dos/console.hpp"
#include "support/xvfb.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The kiosk's SDL host in this process, and a connection of our own that types.
struct Machine {
  Machine() {
    if (x.display.empty()) return;
    ::setenv("DISPLAY", x.display.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    host = std::make_unique<hosts::SdlHost>(hosts::SdlHostOptions{});
    if (!host->Open()) return;
    pc::PowerOn(*host);
    typist = XOpenDisplay(x.display.c_str());
    if (typist == nullptr) return;
    keycode = XKeysymToKeycode(typist, XK_a);
    pc::console::Delay(200);  // past the start-up
    ready = true;
  }
  ~Machine() {
    if (typist != nullptr) XCloseDisplay(typist);
  }
  // Presses and releases a after a pause, noting when the press went to the server.
  std::thread TypeLater(std::chrono::milliseconds pause, Clock::time_point& sent) {
    return std::thread([this, pause, &sent] {
      std::this_thread::sleep_for(pause);
      sent = Clock::now();
      XTestFakeKeyEvent(typist, keycode, True, 0);
      XFlush(typist);
      XTestFakeKeyEvent(typist, keycode, False, 0);
      XFlush(typist);
    });
  }
  bench_support::Xvfb x{640, 480};
  std::unique_ptr<hosts::SdlHost> host;
  Display* typist = nullptr;
  KeyCode keycode = 0;
  bool ready = false;
};

Machine& TheMachine() {
  static Machine machine;
  return machine;
}

void Measure(benchmark::State& state, bool busy) {
  Machine& m = TheMachine();
  if (!m.ready) {
    state.SkipWithError("needs Xvfb and an SDL window");
    return;
  }
  std::vector<double> ms;
  int pause = 20;
  for (auto _ : state) {
    Clock::time_point sent;
    keyboard::FlushKeyboard();
    std::thread typing = m.TypeLater(std::chrono::milliseconds(pause), sent);
    pause = pause % 70 + 13;  // anywhere between two ticks
    Clock::time_point seen;
    if (busy) {
      const auto end = Clock::now() + std::chrono::seconds(5);
      while (keyboard::KeyAvailable() == 0 && Clock::now() < end) pc::console::Delay(1);
      seen = Clock::now();
    } else {
      presentation::WaitTicksOrKey(5);  // a page's wait, but 5 s at most
      seen = Clock::now();
    }
    typing.join();
    pc::console::Delay(30);  // the release goes by too
    keyboard::FlushKeyboard();
    const double latency = std::chrono::duration<double, std::milli>(seen - sent).count();
    if (latency > 1000) {
      state.SkipWithError("the key did not arrive");
      return;
    }
    state.SetIterationTime(latency / 1000);
    ms.push_back(latency);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["worstMs"] = ms.back();
  state.counters["medianMs"] = ms[ms.size() / 2];
}

void BM_KeyLatencyOnAStillPage(benchmark::State& state) {
  Measure(state, false);
}
void BM_KeyLatencyWhileBusy(benchmark::State& state) {
  Measure(state, true);
}
BENCHMARK(BM_KeyLatencyOnAStillPage)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyLatencyWhileBusy)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
