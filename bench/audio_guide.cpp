// The SDL host's sound with the audio guide, on SDL's dummy audio driver under a private X
// server, as the kiosk runs it:
//   ToneStart/open    from a tone asked for to its first samples played, the device open
//                     (as it always was before it slept: a tone within a second of a sound)
//   ToneStart/closed  the same with the device closed after a second of silence
//   FirstLineToSound  from a screen's first text line to the first sample of its speech
//   Cpu/...           the process's CPU share over 3 s: still with the device open writing
//                     silence (as it always did), still with it closed, and while speaking
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/guide_texts.hpp"
#include "events/events.hpp"
#include "hosts/sdl/sdl_host.hpp"
#include "hosts/sdl/sdl_speaker.hpp"
#include "pc/board.hpp"
#include "pc/dos/console.hpp"
#include "pc/poll_point.hpp"
#include "pc/publish.hpp"
#include "support/xvfb.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Machine {
  Machine() {
    if (x.display.empty()) return;
    ::setenv("DISPLAY", x.display.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    hosts::SdlHostOptions options;
    options.guideTexts = app::ProgramGuideTexts();
    options.guideOn = true;
    host = std::make_unique<hosts::SdlHost>(options);
    if (!host->Open()) return;
    pc::PowerOn(*host);
    pc::console::Delay(200);  // past the start-up
    ready = true;
  }
  bench_support::Xvfb x{800, 600};
  std::unique_ptr<hosts::SdlHost> host;
  bool ready = false;
};

Machine& TheMachine() {
  static Machine machine;
  return machine;
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Lets the emulated PC run (and its host look after the device) for ms.
void Run(int ms) {
  for (int i = 0; i < ms; ++i) pc::console::Delay(1);
}

// Waits as a still screen does: halted until each tick, its polls between.
void Still(double seconds) {
  const auto start = Clock::now();
  while (Since(start) < seconds) {
    pc::WaitForInterrupt();
    pc::PollPoint();
  }
}

void Quiet() {
  pc::Publish(events::ScreenShown{"Quiet", ""});  // stops any speech
  pc::CurrentHost().Silence();
  Run(static_cast<int>(hosts::sdl::kSpeakerIdleClose / 1'000'000) + 200);
}

void ToneStart(benchmark::State& state) {
  Machine& m = TheMachine();
  if (!m.ready) {
    state.SkipWithError("no X server or no SDL host");
    return;
  }
  const bool open = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    Quiet();
    if (open) {
      pc::CurrentHost().Tone(30000);  // above what the wave plays: the device open, silent
      Run(50);
      pc::CurrentHost().Silence();
      Run(20);
    }
    state.ResumeTiming();
    const std::uint64_t before = hosts::sdl::SpeakerSoundSamples();
    const auto start = Clock::now();
    pc::CurrentHost().Tone(1000);
    while (hosts::sdl::SpeakerSoundSamples() == before) std::this_thread::yield();
    state.SetIterationTime(Since(start));
    state.PauseTiming();
    pc::CurrentHost().Silence();
    state.ResumeTiming();
  }
}
BENCHMARK(ToneStart)->ArgName("open")->Arg(1)->Arg(0)->Iterations(8)->UseManualTime()->Unit(
    benchmark::kMillisecond);

void FirstLineToSound(benchmark::State& state) {
  Machine& m = TheMachine();
  if (!m.ready) {
    state.SkipWithError("no X server or no SDL host");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Quiet();
    pc::Publish(events::ScreenShown{"MainMenu", "SEA.PCX"});
    state.ResumeTiming();
    const std::uint64_t before = hosts::sdl::SpeakerSoundSamples();
    const auto start = Clock::now();
    pc::Publish(events::TextLineDrawn{0, 15, 80, 0, 0, 41, 0, {}, {}});
    while (hosts::sdl::SpeakerSoundSamples() == before) pc::console::Delay(1);
    state.SetIterationTime(Since(start));
  }
}
BENCHMARK(FirstLineToSound)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// 0: still with the device held open and silent; 1: still, the device asleep; 2: speaking a
// menu's lines.
void Cpu(benchmark::State& state) {
  Machine& m = TheMachine();
  if (!m.ready) {
    state.SkipWithError("no X server or no SDL host");
    return;
  }
  double share = 0;
  for (auto _ : state) {
    Quiet();
    if (state.range(0) == 0) pc::CurrentHost().Tone(30000);
    if (state.range(0) == 2) {
      pc::Publish(events::ScreenShown{"MainMenu", "SEA.PCX"});
      for (std::int16_t r = 0; r <= 4; ++r) {
        pc::Publish(events::TextLineDrawn{r, 15, 80, 0, 0, 38, 0, {}, {}});
      }
    }
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    Still(3.0);
    share = (CpuSeconds() - cpu) / Since(start);
    pc::CurrentHost().Silence();
  }
  state.counters["cpu_percent"] = share * 100;
}
BENCHMARK(Cpu)->ArgName("case")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
