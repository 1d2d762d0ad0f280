// Presenting a frame of the main menu's snowfall on the SDL host's display, on a private X
// server (Xvfb) of 640 x 480, 1366 x 768, 1600 x 900, 1920 x 1080 and 3840 x 2160: the whole frame
// (converted, scaled and sent in full) against the pixels the snowfall changed, and against a frame
// that changes one pixel (what any present costs). Each is sent both ways the display can send to
// X11: through its own shared images, which do not wait for the server, and through SDL's window
// surface, which waits for the server to draw every frame (as the kiosk sent them before).
// WholeFrameAsBefore is a snow frame presented step by step as every changed frame was before
// frames were sent by changed rows, the figure the others were set against. Only the present
// is timed, not the snowfall; between two presents the server is given a millisecond
// (untimed, this thread spinning so as not to sleep) to take the last frame, as a refresh's
// time gives it in the kiosk. Beside the wall-clock time, the counters give the CPU time of
// one present in this thread (our drawing, SDL, Xlib and xcb) and in the X server over the whole
// round: the wall-clock time also holds the waits for the X server to be scheduled, which a
// loaded machine lengthens.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/common/frame.hpp"
#include "hosts/common/letterbox.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/sdl/picture_scaler.hpp"
#include "hosts/sdl/sdl_display.hpp"
#include "kiosk/display/display_start.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/board.hpp"
#include "pc/chips/dac.hpp"
#include "support/xvfb.hpp"

namespace {

using Clock = std::chrono::steady_clock;

bench_support::Xvfb& ServerOf(int width, int height) {
  static std::map<std::pair<int, int>, std::unique_ptr<bench_support::Xvfb>> servers;
  auto& server = servers[{width, height}];
  if (!server) server = std::make_unique<bench_support::Xvfb>(width, height);
  return *server;
}

// The guest on a headless host (nothing sleeps) in 640 x 480, a picture of many colours
// with the snow box's face and its flakes in it.
void StartGuest() {
  static std::unique_ptr<hosts::HeadlessHost> host;
  host = std::make_unique<hosts::HeadlessHost>(hosts::HeadlessOptions{});
  pc::PowerOn(*host);
  display::StartDisplay();
  display::SelectMode(4);
  std::uint8_t row[640];
  for (std::int16_t y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) row[x] = static_cast<std::uint8_t>(x / 3 + y / 2);
    display::CopyRow(0, y, row, 640);
  }
  for (std::int16_t y = 282; y <= 348; ++y)
    display::HLine(162, 470, y, presentation::SnowEraseColour);
  presentation::CreateFlakes();
}

// Nanoseconds this thread has run.
long long ThreadCpu() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// Nanoseconds the process has run, from the scheduler's account of its main thread (Xvfb
// draws in that one).
long long ProcessCpu(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  stat >> ns;
  return ns;
}

enum class Change { WholeFrame, Snow, OnePixel, WholeFrameAsBefore };

// What a present as before kept of the last frame.
struct LastFrame {
  std::vector<std::uint32_t> converted;
  std::vector<std::uint8_t> memory;
  pc::dac::Registers colours{};
};

// A frame presented as the display presented every frame before frames were sent by changed
// rows: display memory and the DAC compared with their copies from the last frame, then the
// whole picture converted into a frame of 0x00RRGGBB words, scaled into SDL's window surface,
// sent whole, and display memory and the DAC copied for the next comparison.
bool PresentAsBefore(LastFrame& last) {
  namespace video_bios = pc::video_bios;
  SDL_Window* window = hosts::sdl::DisplayWindow();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  const video_bios::Screen screen = video_bios::CurrentScreen();
  const std::size_t bytes = static_cast<std::size_t>(screen.width) * screen.height;
  const std::uint8_t* memory = video_bios::DisplayMemory();
  if (surface == nullptr || (last.memory.size() == bytes && pc::dac::Colours() == last.colours &&
                             std::memcmp(memory, last.memory.data(), bytes) == 0)) {
    return false;
  }
  last.converted.resize(bytes);
  hosts::ConvertIndexed(memory, screen.width, screen.height, last.converted.data());
  hosts::sdl::ScaleNearest(last.converted.data(), screen.width, screen.height,
                           hosts::FitPicture(surface->w, surface->h, screen.width),
                           static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4);
  SDL_UpdateWindowSurface(window);
  last.colours = pc::dac::Colours();
  last.memory.assign(memory, memory + bytes);
  return true;
}

// What the server is left between presents: more than it needs for a whole frame at the
// smaller sizes. At 3840 x 2160 a whole frame takes it longer, and the next present through
// the shared images waits for the rest.
constexpr auto kServerTime = std::chrono::milliseconds(1);

void Present(benchmark::State& state, Change change, hosts::sdl::FrameSending sending) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const bench_support::Xvfb& x = ServerOf(width, height);
  if (x.display.empty()) {
    state.SkipWithError("needs Xvfb");
    return;
  }
  ::setenv("DISPLAY", x.display.c_str(), 1);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !hosts::sdl::OpenDisplay(false, sending)) {
    state.SkipWithError((std::string("cannot open the SDL window: ") + SDL_GetError()).c_str());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  StartGuest();
  hosts::sdl::PresentScreen(true);
  LastFrame last;
  if (change == Change::WholeFrameAsBefore) PresentAsBefore(last);
  long sent = 0;
  long long ownCpu = 0;
  long long serverCpu = 0;
  std::uint8_t colour = 0;
  for (auto _ : state) {
    const long long serverBefore = ProcessCpu(x.pid);
    if (change == Change::OnePixel) {
      // As the guest draws it; two colours in turn, so that it always changes.
      colour = colour == 7 ? 9 : 7;
      display::PutPixel(320, 80, colour);
    } else {
      presentation::SnowFrame();
    }
    const long long ownBefore = ThreadCpu();
    const auto start = Clock::now();
    const bool shown = change == Change::WholeFrameAsBefore
                           ? PresentAsBefore(last)
                           : hosts::sdl::PresentScreen(change == Change::WholeFrame);
    sent += shown ? 1 : 0;
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    ownCpu += ThreadCpu() - ownBefore;
    for (const auto until = Clock::now() + kServerTime; Clock::now() < until;) {
    }
    serverCpu += ProcessCpu(x.pid) - serverBefore;
  }
  if (sent != state.iterations()) state.SkipWithError("a changed frame was not sent");
  const double n = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["own_cpu_us"] = static_cast<double>(ownCpu) / n / 1e3;
  state.counters["xvfb_cpu_us"] = static_cast<double>(serverCpu) / n / 1e3;
  presentation::ReleaseFlakes();
  hosts::sdl::CloseDisplay();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The machine is shared and noisy: the fastest of the repetitions is the figure to read.
double Fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

void Sizes(benchmark::internal::Benchmark* b) {
  // 1366 x 768 and 1600 x 900 (most laptops and cheap televisions) are filled by sharp
  // scaling at 1.6 and 1.875 times, with seams blended.
  b->Args({640, 480})->Args({1366, 768})->Args({1600, 900})->Args({1920, 1080})->Args({3840, 2160});
  // A fixed count: the time left to the server, not timed, would make one that fills a
  // minimum of timed presents last minutes.
  b->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond)->Repetitions(5);
  b->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
}
using hosts::sdl::FrameSending;
BENCHMARK_CAPTURE(Present, WholeFrame, Change::WholeFrame, FrameSending::SharedImages)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(Present, SnowFrame, Change::Snow, FrameSending::SharedImages)->Apply(Sizes);
BENCHMARK_CAPTURE(Present, OnePixel, Change::OnePixel, FrameSending::SharedImages)->Apply(Sizes);
BENCHMARK_CAPTURE(Present, WholeFrameThroughSdl, Change::WholeFrame, FrameSending::SdlSurface)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(Present, SnowFrameThroughSdl, Change::Snow, FrameSending::SdlSurface)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(Present, OnePixelThroughSdl, Change::OnePixel, FrameSending::SdlSurface)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(Present, WholeFrameAsBefore, Change::WholeFrameAsBefore, FrameSending::SdlSurface)
    ->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
