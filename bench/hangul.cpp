// What one Hangul syllable, one line of text and one cached Hanja cost on the host.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "kiosk/display/display_start.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/hangul_composer.hpp"
#include "kiosk/hangul/hanja_and_symbols.hpp"
#include "kiosk/hangul/text_renderer.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "pc/board.hpp"

namespace {

// A machine in 640 x 480 with the glyph store set up and a Hanja file of 4,888 glyphs.
class Machine {
 public:
  Machine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kiosk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    std::ofstream(dir_ / "HanJa.Fnt", std::ios::binary)
        .write(std::string(hangul::HanjaDataSize, '\x5A').data(), hangul::HanjaDataSize);
    hosts::HeadlessOptions options;
    options.directory = dir_.string();
    host_ = std::make_unique<hosts::HeadlessHost>(options);
    pc::PowerOn(*host_);
    display::StartDisplay();
    display::SelectMode(4);
    hangul::InitGlyphStore();
  }
  ~Machine() {
    hangul::FreeGlyphStore();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<hosts::HeadlessHost> host_;
};

Machine& TheMachine() {
  static Machine machine;
  return machine;
}

// The 11,172 modern syllables as Johab codes: 19 initials, 21 medials, 28 finals (1: none).
std::vector<std::uint16_t> ModernSyllables() {
  const int medials[] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                         18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
  std::vector<std::uint16_t> codes;
  for (int initial = 2; initial <= 20; ++initial) {
    for (int medial : medials) {
      for (int final = 1; final <= 29; ++final) {
        if (final == 18) continue;
        codes.push_back(static_cast<std::uint16_t>(0x8000 | initial << 10 | medial << 5 | final));
      }
    }
  }
  return codes;
}

void BM_ComposeHangul(benchmark::State& state) {
  TheMachine();
  const std::vector<std::uint16_t> codes = ModernSyllables();
  std::uint8_t glyph[32];
  for (auto _ : state) {
    for (std::uint16_t code : codes) {
      hangul::ComposeHangul(static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code),
                            glyph);
      benchmark::DoNotOptimize(glyph);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
}
BENCHMARK(BM_ComposeHangul);

// 64 bytes: 30 syllables and 4 letters, at scale 1 x 2 without row delay.
void BM_DrawText64Bytes1x2(benchmark::State& state) {
  TheMachine();
  hangul::JohabString text;
  const std::vector<std::uint16_t> codes = ModernSyllables();
  for (int i = 0; i < 30; ++i) {
    const std::uint16_t code = codes[static_cast<std::size_t>(i) * 373];
    text.bytes[text.length++] = static_cast<std::uint8_t>(code >> 8);
    text.bytes[text.length++] = static_cast<std::uint8_t>(code);
  }
  for (char c : {'K', 'S', ' ', '1'}) text.bytes[text.length++] = static_cast<std::uint8_t>(c);
  hangul::TextStyle.scaleX = 1;
  hangul::TextStyle.scaleY = 2;
  for (auto _ : state) hangul::DrawText(0, 100, 0, text);
  hangul::TextStyle.scaleY = 1;
  state.SetBytesProcessed(state.iterations() * text.length);
}
BENCHMARK(BM_DrawText64Bytes1x2)->Unit(benchmark::kMicrosecond);

// The Hanja code of glyph n of the file, and a full cache of glyphs 0 to 510.
std::pair<std::uint8_t, std::uint8_t> HanjaCode(int n) {
  const int column = n % 188;
  return {static_cast<std::uint8_t>(0xE0 + n / 188),
          static_cast<std::uint8_t>(column < 78 ? 0x31 + column : 0x43 + column)};
}
void FillHanjaCache() {
  TheMachine();
  hangul::TextStyle.hanjaOn = 1;
  std::uint8_t glyph[32];
  for (int n = 0; n < 511; ++n) {
    const auto [lead, second] = HanjaCode(n);
    hangul::HanjaGlyph(lead, second, glyph);
  }
}

// A hit in slot `range(0)` of a full cache of 511 glyphs: 0 is the first searched, 510 the
// last.
void BM_HanjaCacheHit(benchmark::State& state) {
  FillHanjaCache();
  std::uint8_t glyph[32];
  const auto [lead, second] = HanjaCode(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    hangul::HanjaGlyph(lead, second, glyph);
    benchmark::DoNotOptimize(glyph);
  }
  hangul::TextStyle.hanjaOn = 0;
}
BENCHMARK(BM_HanjaCacheHit)->Arg(0)->Arg(255)->Arg(510);

// A miss once the cache is full: the glyph is read from the file each time.
void BM_HanjaCacheMiss(benchmark::State& state) {
  FillHanjaCache();
  std::uint8_t glyph[32];
  const auto [lead, second] = HanjaCode(600);
  for (auto _ : state) {
    hangul::HanjaGlyph(lead, second, glyph);
    benchmark::DoNotOptimize(glyph);
  }
  hangul::TextStyle.hanjaOn = 0;
}
BENCHMARK(BM_HanjaCacheMiss)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
