// What the display primitives cost on the host, next to plain memcpy and memset of the same
// sizes. Each benchmark also reports the emulated time it charges (the period machine's view).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "kiosk/display/display_start.hpp"
#include "kiosk/display/panel.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "pc/board.hpp"
#include "pc/clock.hpp"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::size_t kRow4Bytes = 5 * 65536;  // the five banks ClearScreen fills in row 4
constexpr int kSnowBatch = 1500;               // single-pixel writes in one snowfall frame

// A powered-on machine in 640 x 480 with 256 colours.
void StartRow4() {
  static std::unique_ptr<hosts::HeadlessHost> host;
  host = std::make_unique<hosts::HeadlessHost>(hosts::HeadlessOptions{});
  pc::PowerOn(*host);
  display::StartDisplay();
  display::SelectMode(4);
}

void ReportEmulatedTime(benchmark::State& state, pc::Nanoseconds start) {
  state.counters["emulated_ns"] = benchmark::Counter(static_cast<double>(pc::Now() - start),
                                                     benchmark::Counter::kAvgIterations);
}

void BM_CopyRow640(benchmark::State& state) {
  StartRow4();
  std::vector<std::uint8_t> row(kWidth);
  for (int i = 0; i < kWidth; ++i) row[i] = static_cast<std::uint8_t>(i);
  int y = 0;
  const pc::Nanoseconds start = pc::Now();
  for (auto _ : state) {
    display::CopyRow(0, static_cast<std::int16_t>(y), row.data(), kWidth);
    y = y == kHeight - 1 ? 0 : y + 1;  // every row, the four that cross a bank included
  }
  ReportEmulatedTime(state, start);
  state.SetBytesProcessed(state.iterations() * kWidth);
}
BENCHMARK(BM_CopyRow640);

void BM_Memcpy640(benchmark::State& state) {
  std::vector<std::uint8_t> row(kWidth);
  for (int i = 0; i < kWidth; ++i) row[i] = static_cast<std::uint8_t>(i);
  std::vector<std::uint8_t> screen(static_cast<std::size_t>(kWidth) * kHeight);
  int y = 0;
  for (auto _ : state) {
    std::memcpy(screen.data() + static_cast<std::size_t>(y) * kWidth, row.data(), kWidth);
    benchmark::ClobberMemory();
    y = y == kHeight - 1 ? 0 : y + 1;
  }
  state.SetBytesProcessed(state.iterations() * kWidth);
}
BENCHMARK(BM_Memcpy640);

void BM_ClearScreenRow4(benchmark::State& state) {
  StartRow4();
  std::uint8_t colour = 0;
  const pc::Nanoseconds start = pc::Now();
  for (auto _ : state) display::ClearScreen(colour++);
  ReportEmulatedTime(state, start);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRow4Bytes));
}
BENCHMARK(BM_ClearScreenRow4);

// The machine switched on again and the display started in row 4 after a screen was filled:
// what the boot pays for display memory before it draws.
void BM_PowerOnAndStartDisplay(benchmark::State& state) {
  StartRow4();
  hosts::HeadlessHost host{hosts::HeadlessOptions{}};
  for (auto _ : state) {
    display::ClearScreen(15);
    pc::PowerOn(host);
    display::StartDisplay();
    display::SelectMode(4);
  }
}
BENCHMARK(BM_PowerOnAndStartDisplay);

void BM_Memset327680(benchmark::State& state) {
  std::vector<std::uint8_t> memory(kRow4Bytes);
  std::uint8_t colour = 0;
  for (auto _ : state) {
    std::memset(memory.data(), colour++, memory.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRow4Bytes));
}
BENCHMARK(BM_Memset327680);

struct Spot {
  std::int16_t x, y;
};

// Positions spread over a rectangle, so that the window moves between banks as snow does.
std::vector<Spot> Spots(int count, int x1, int y1, int x2, int y2) {
  std::mt19937 random(7);
  std::vector<Spot> spots(static_cast<std::size_t>(count));
  for (Spot& s : spots) {
    s.x = static_cast<std::int16_t>(x1 + static_cast<int>(random() % (x2 - x1 + 1)));
    s.y = static_cast<std::int16_t>(y1 + static_cast<int>(random() % (y2 - y1 + 1)));
  }
  return spots;
}

void BM_PutPixel(benchmark::State& state) {
  StartRow4();
  const std::vector<Spot> spots = Spots(4096, 0, 0, kWidth - 1, kHeight - 1);
  std::size_t i = 0;
  const pc::Nanoseconds start = pc::Now();
  for (auto _ : state) {
    display::PutPixel(spots[i].x, spots[i].y, 15);
    i = (i + 1) & 4095;
  }
  ReportEmulatedTime(state, start);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutPixel);

void BM_SnowBatch1500(benchmark::State& state) {
  StartRow4();
  // Inside the snow box's face, which crosses from bank 2 into bank 3 in row 307.
  const std::vector<Spot> spots = Spots(kSnowBatch, 162, 282, 470, 348);
  std::uint8_t colour = 15;
  const pc::Nanoseconds start = pc::Now();
  for (auto _ : state) {
    for (const Spot& s : spots) display::PutPixel(s.x, s.y, colour);
    colour ^= 10;  // alternate between drawing (15) and erasing (5)
  }
  ReportEmulatedTime(state, start);
  state.SetItemsProcessed(state.iterations() * kSnowBatch);
}
BENCHMARK(BM_SnowBatch1500);

void BM_DrawPanelSnowBox(benchmark::State& state) {
  StartRow4();
  const display::PanelStyle snowBox{13, 0, 0, 0, 5, 0x22};
  const pc::Nanoseconds start = pc::Now();
  for (auto _ : state) display::DrawPanel(160, 280, 472, 350, snowBox);
  ReportEmulatedTime(state, start);
}
BENCHMARK(BM_DrawPanelSnowBox);

}  // namespace

BENCHMARK_MAIN();
