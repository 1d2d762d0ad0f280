// LoadPicture of the demo pictures from files in the page cache onto the emulated 640 x 480
// screen, against SDL2_image decoding the same bytes from memory to an 8-bit surface. The
// headless host's clock is virtual, so the period machine's costs are only counted (as
// emulated_ns), never waited for.
#include "kiosk/pictures/picture_loader.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "kiosk/display/display_start.hpp"
#include "kiosk/display/palette.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "pc/board.hpp"
#include "pc/clock.hpp"

namespace {

// The benchmarks' argument indexes this array, so the DenseRange(0, 2) of both registrations has
// to change with the number of names.
const char* const kPictures[] = {"SEA.PCX", "Girl.PCX", "S0000003.PCX"};

// A file that cannot be opened gives an empty vector, which both benchmarks take as the picture
// being absent.
std::vector<std::uint8_t> FileBytes(const std::string& name) {
  std::ifstream in(std::string(KIOSK_DEMO_DIR) + "/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void StartMachine() {
  // Static, so that the host PowerOn receives by reference outlives this call; each further call
  // replaces it and powers the machine on again.
  static std::unique_ptr<hosts::HeadlessHost> host;
  hosts::HeadlessOptions options;
  options.directory = KIOSK_DEMO_DIR;
  host = std::make_unique<hosts::HeadlessHost>(options);
  pc::PowerOn(*host);
  display::StartDisplay();
  pictures::InitPictureSettings();
  display::SelectMode(4);
}

void BM_LoadPicture(benchmark::State& state) {
  const char* name = kPictures[state.range(0)];
  const std::vector<std::uint8_t> bytes = FileBytes(name);
  if (bytes.empty()) {
    state.SkipWithError("the demo pictures have not been made");
    return;
  }
  StartMachine();
  pictures::LoadPicture(name, 0, 0, 0, 0, 640, 480, pictures::PicturePalette);  // page cache
  // Taken after the untimed first load, so that load's emulated cost stays out of emulated_ns.
  const pc::Nanoseconds start = pc::Now();
  for (auto _ : state) {
    pictures::LoadPicture(name, 0, 0, 0, 0, 640, 480, pictures::PicturePalette);
  }
  if (pictures::pictureFailed != 0) state.SkipWithError("the picture did not open");
  state.SetLabel(name);
  // Counts the bytes of the file, not the decoded pixels, in both benchmarks, so their rates
  // compare directly.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  // kAvgIterations divides the total by the iterations: 2,000,000 ns of emulated time over 100
  // loads is reported as 20,000.
  state.counters["emulated_ns"] = benchmark::Counter(static_cast<double>(pc::Now() - start),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadPicture)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_SdlImageLoadRw(benchmark::State& state) {
  const char* name = kPictures[state.range(0)];
  const std::vector<std::uint8_t> bytes = FileBytes(name);
  if (bytes.empty()) {
    state.SkipWithError("the demo pictures have not been made");
    return;
  }
  for (auto _ : state) {
    // The RWops reads straight from bytes without copying, so the vector must outlive it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL2_image close rw, also when decoding fails, so no path here closes it.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (surface == nullptr || surface->format->BitsPerPixel != 8) {
      state.SkipWithError("SDL2_image did not give an 8-bit surface");
      // The break skips the free at the loop's end, so a surface of another depth is released
      // here.
      if (surface != nullptr) SDL_FreeSurface(surface);
      break;
    }
    benchmark::DoNotOptimize(surface->pixels);
    SDL_FreeSurface(surface);
  }
  state.SetLabel(name);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_SdlImageLoadRw)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
