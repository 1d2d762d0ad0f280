// One 640 x 480 frame of display memory through the DAC into 32-bit pixels, as the SDL host
// does it for every refresh, against SDL converting an 8-bit palettized surface to ARGB8888;
// and the pixels of a snow frame drawn onto the window, as a snow frame's present draws them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "hosts/common/frame.hpp"
#include "hosts/common/sharp_scaler.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/sdl/picture_scaler.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "pc/board.hpp"
#include "pc/chips/dac.hpp"
#include "pc/ports.hpp"

namespace {

// The machine is shared and noisy: the fastest of the repetitions is the figure to read.
double Fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A powered-on machine whose DAC holds 256 different colours, and a frame of display memory
// that uses all of them in no simple order.
struct Scene {
  Scene() {
    host = std::make_unique<hosts::HeadlessHost>(hosts::HeadlessOptions{});
    pc::PowerOn(*host);
    namespace io = pc::io;
    io::OutPort(io::kDacWriteIndex, 0);
    for (int i = 0; i < 256; ++i) {
      io::OutPort(io::kDacData, static_cast<std::uint8_t>(i & 63));
      io::OutPort(io::kDacData, static_cast<std::uint8_t>((i * 7) & 63));
      io::OutPort(io::kDacData, static_cast<std::uint8_t>((255 - i) & 63));
    }
    std::uint32_t state = 12345;
    indices.resize(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::uint8_t& index : indices) {
      state = state * 1103515245u + 12345u;
      index = static_cast<std::uint8_t>(state >> 16);
    }
  }
  std::unique_ptr<hosts::HeadlessHost> host;
  std::vector<std::uint8_t> indices;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_ConvertIndexed(benchmark::State& state) {
  Scene& scene = TheScene();
  std::vector<std::uint32_t> out(scene.indices.size());
  for (auto _ : state) {
    hosts::ConvertIndexed(scene.indices.data(), kWidth, kHeight, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ConvertIndexed)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// SDL's surfaces for the same frame: an INDEX8 source with the DAC's colours as its palette.
struct SdlFrame {
  SdlFrame() {
    Scene& scene = TheScene();
    source = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 8, SDL_PIXELFORMAT_INDEX8);
    target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kHeight; ++y) {
      std::memcpy(static_cast<std::uint8_t*>(source->pixels) + y * source->pitch,
                  scene.indices.data() + y * kWidth, kWidth);
    }
    SetPalette();
  }
  ~SdlFrame() {
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
  }
  // The DAC's levels as SDL colours, as a host would hand them over after a palette change.
  void SetPalette() {
    const pc::dac::Registers& dac = pc::dac::Colours();
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
      const std::uint32_t rgb = hosts::DacColour(dac[i * 3], dac[i * 3 + 1], dac[i * 3 + 2]);
      colours[i] = SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                             static_cast<Uint8>(rgb), 255};
    }
    SDL_SetPaletteColors(source->format->palette, colours, 0, 256);
  }
  SDL_Surface* source = nullptr;
  SDL_Surface* target = nullptr;
};

void BM_SdlConvertSurface(benchmark::State& state) {
  SdlFrame frame;
  for (auto _ : state) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(frame.source, SDL_PIXELFORMAT_ARGB8888, 0);
    benchmark::DoNotOptimize(converted->pixels);
    SDL_FreeSurface(converted);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_SdlConvertSurface)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

void BM_SdlBlitSurface(benchmark::State& state) {
  SdlFrame frame;
  // Both ways must give the same colours for the race to mean anything.
  std::vector<std::uint32_t> ours(static_cast<std::size_t>(kWidth) * kHeight);
  hosts::ConvertIndexed(TheScene().indices.data(), kWidth, kHeight, ours.data());
  SDL_BlitSurface(frame.source, nullptr, frame.target, nullptr);
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(frame.target->pixels) + y * frame.target->pitch);
    for (int x = 0; x < kWidth; ++x) {
      if ((row[x] & 0xFFFFFF) != ours[static_cast<std::size_t>(y) * kWidth + x]) {
        state.SkipWithError("SDL's pixels differ from ConvertIndexed's");
        return;
      }
    }
  }
  for (auto _ : state) {
    SDL_BlitSurface(frame.source, nullptr, frame.target, nullptr);
    benchmark::DoNotOptimize(frame.target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_SdlBlitSurface)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// As during a fade: new colours before every frame, so SDL maps its palette again each time
// (ConvertIndexed always reads the DAC afresh).
void BM_SdlBlitSurfaceNewPalette(benchmark::State& state) {
  SdlFrame frame;
  for (auto _ : state) {
    frame.SetPalette();
    SDL_BlitSurface(frame.source, nullptr, frame.target, nullptr);
    benchmark::DoNotOptimize(frame.target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_SdlBlitSurfaceNewPalette)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

// 64 frames of the scene, each with 750 flake pixels in the snow box, the picture as the
// first of them was shown, and the rows and columns the snow box's changes are in.
struct Snowfall {
  static constexpr presentation::Rectangle kBox = presentation::SnowBox;
  static constexpr int kLeft = kBox.x1, kTop = kBox.y1, kBoxWidth = kBox.x2 - kBox.x1,
                       kBoxHeight = kBox.y2 - kBox.y1;
  Snowfall() : frames(64, TheScene().indices), rows(kHeight, 0) {
    std::uint32_t random = 99;
    for (std::vector<std::uint8_t>& frame : frames) {
      for (int flake = 0; flake < 750; ++flake) {
        random = random * 1103515245u + 12345u;
        const int x = kLeft + static_cast<int>(random >> 8) % kBoxWidth;
        const int y = kTop + static_cast<int>(random >> 20) % kBoxHeight;
        frame[static_cast<std::size_t>(y) * kWidth + x] = 15;
      }
    }
    shown = frames[0];
    std::fill_n(rows.begin() + kTop, kBoxHeight, 1);
    hosts::MakeColourLookup(lookup);
  }
  // The next frame, in turn through the 64.
  const std::uint8_t* Next() {
    next = (next + 1) % static_cast<int>(frames.size());
    return frames[next].data();
  }
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<std::uint8_t> shown;
  std::vector<std::uint8_t> rows;
  hosts::ColourLookup lookup;
  int next = 0;
};

// A snowfall's changes between two frames: the snow box of 312 x 70 pixels, in which 750
// flake pixels move (1,500 differ between frames), drawn at a whole-number scale of 1 and 2
// and at the 1440-pixel-wide picture of a 1920 x 1080 screen. Each call draws the differences
// from the frame before, in turn through 64 frames: with two, the processor learns where the
// differences are and the branches that pick them out cost nothing, as they do not in a
// real snowfall.
void BM_ScaleSnowDifferences(benchmark::State& state) {
  const hosts::Placement placement{0, 0, static_cast<int>(state.range(0)),
                                   static_cast<int>(state.range(0)) * kHeight / kWidth};
  Snowfall snow;
  std::vector<std::uint32_t> window(static_cast<std::size_t>(placement.width) * placement.height);
  std::vector<hosts::Rect> drawn;
  for (auto _ : state) {
    drawn.clear();
    hosts::sdl::ScaleDifferences(snow.Next(), snow.shown.data(), snow.lookup, kWidth, kHeight,
                                 placement, window.data(), placement.width, snow.rows.data(),
                                 hosts::Span{Snowfall::kLeft, Snowfall::kBoxWidth}, drawn);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleSnowDifferences)
    ->Arg(640)
    ->Arg(1280)
    ->Arg(1440)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

// The same snowfall drawn by the sharp scaler at 640 x 480 (as a browser window of that size
// shows it) and where the picture fills 1366 x 768 (1024 wide), 1600 x 900 (1200) and
// 1920 x 1080 (1440): each differing pixel's block and the seams beside it.
void BM_SharpScaleSnowDifferences(benchmark::State& state) {
  const hosts::Placement placement{0, 0, static_cast<int>(state.range(0)),
                                   static_cast<int>(state.range(0)) * kHeight / kWidth};
  Snowfall snow;
  std::vector<std::uint32_t> window(static_cast<std::size_t>(placement.width) * placement.height);
  const hosts::Rect clip{0, 0, placement.width, placement.height};
  std::vector<hosts::Rect> drawn;
  for (auto _ : state) {
    drawn.clear();
    hosts::SharpScaleDifferences(snow.Next(), snow.shown.data(), snow.lookup, kWidth, kHeight,
                                 placement, clip, window.data(), placement.width, snow.rows.data(),
                                 hosts::Span{Snowfall::kLeft, Snowfall::kBoxWidth}, drawn);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SharpScaleSnowDifferences)
    ->Arg(640)
    ->Arg(1024)
    ->Arg(1200)
    ->Arg(1440)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

// A whole frame through the sharp scaler, as a fade's every frame is drawn at those sizes.
void BM_SharpScaleWholeFrame(benchmark::State& state) {
  const hosts::Placement placement{0, 0, static_cast<int>(state.range(0)),
                                   static_cast<int>(state.range(0)) * kHeight / kWidth};
  hosts::ColourLookup lookup;
  hosts::MakeColourLookup(lookup);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(placement.width) * placement.height);
  const hosts::Rect clip{0, 0, placement.width, placement.height};
  for (auto _ : state) {
    hosts::SharpScale(TheScene().indices.data(), lookup, kWidth, kHeight, placement, clip,
                      window.data(), placement.width);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SharpScaleWholeFrame)
    ->Arg(1024)
    ->Arg(1200)
    ->Arg(1440)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
