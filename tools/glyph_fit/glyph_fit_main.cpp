// glyph-fit: how closely the built-in Hangul set reproduces Unifont's syllables.
//
//   glyph-fit [--unifont FILE] [--sheet FILE.png] [--max-common PERCENT] [--max-all PERCENT]
//
// Composes all 11,172 modern syllables from the committed set and counts the pixels that
// differ from Unifont's precomposed glyphs, as a share of the ink pixels of those glyphs,
// over the 2,350 common syllables and over all. The last line printed is
// "glyph-fit: common X.XX % all Y.YY %". With a bound given, a figure above it makes the
// exit status 1. The sheet shows the jamo glyphs and the syllables of the presentation; without
// --sheet it goes to glyph-fit.png in the tool's build folder, wherever the tool is started.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fit_sheet.hpp"
#include "hosts/common/png_writer.hpp"
#include "kiosk/hangul/builtin_glyphs.hpp"
#include "presentation_syllables.hpp"
#include "syllable_corpus.hpp"
#include "unifont_hex.hpp"

namespace {

using namespace glyph_tools;

// The syllables that differ most, worst first.
void PrintWorst(const std::vector<Syllable>& syllables, const std::uint8_t* set, int count) {
  std::vector<std::pair<int, int>> diffs;
  for (std::size_t k = 0; k < syllables.size(); ++k) {
    if (!syllables[k].common) continue;
    const auto glyph = ComposeFromSet(syllables[k], set);
    int diff = 0;
    for (int b = 0; b < 32; ++b) diff += __builtin_popcount(glyph[b] ^ syllables[k].target[b]);
    diffs.emplace_back(diff, static_cast<int>(k));
  }
  std::sort(diffs.begin(), diffs.end(), [](auto a, auto b) { return a.first > b.first; });
  std::printf("most differing common syllables:");
  for (int k = 0; k < count && k < static_cast<int>(diffs.size()); ++k) {
    std::printf(" U+%04X (%d)", static_cast<unsigned>(syllables[diffs[k].second].codePoint),
                diffs[k].first);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string unifontPath = kUnifontHexPath;
  std::string sheetPath = KIOSK_GLYPH_FIT_SHEET;
  double maxCommon = -1;
  double maxAll = -1;
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string arg = argv[k];
    const char* value = argv[k + 1];
    if (arg == "--unifont") {
      unifontPath = value;
    } else if (arg == "--sheet") {
      sheetPath = value;
    } else if (arg == "--max-common") {
      maxCommon = std::atof(value);
    } else if (arg == "--max-all") {
      maxAll = std::atof(value);
    } else {
      std::fprintf(stderr, "glyph-fit: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "glyph-fit: missing value after %s\n", argv[argc - 1]);
    return 2;
  }

  const UnifontFont font = ReadUnifontHex(unifontPath);
  if (font.glyphs.empty()) {
    std::fprintf(stderr, "glyph-fit: cannot read %s\n", unifontPath.c_str());
    return 2;
  }
  std::string problem;
  const std::vector<Syllable> syllables = LoadSyllables(font, problem);
  if (syllables.empty()) {
    std::fprintf(stderr, "glyph-fit: %s\n", problem.c_str());
    return 2;
  }

  const std::uint8_t* set = hangul::BuiltInHangul.data();
  const FitScore score = ScoreHangulSet(syllables, set);
  const std::vector<int> samples = PresentationSyllables();
  const hosts::Frame sheet = DrawFitSheet(syllables, samples, set, hangul::BuiltInLatin.data());
  if (!hosts::WritePng(sheet, sheetPath)) {
    std::fprintf(stderr, "glyph-fit: cannot write %s\n", sheetPath.c_str());
    return 2;
  }
  std::printf("Unifont %s; sheet %s (%zu syllables of the presentation)\n", font.version.c_str(),
              sheetPath.c_str(), samples.size());
  PrintWorst(syllables, set, 8);
  std::vector<Syllable> shown;
  for (int k : samples) shown.push_back(syllables[k]);
  const FitScore shownScore = ScoreHangulSet(shown, set);
  std::printf("the presentation's syllables: %ld of %ld ink pixels differ (%.2f %%)\n",
              shownScore.diffAll, shownScore.inkAll, shownScore.AllPercent());
  std::printf("common: %ld of %ld ink pixels differ; all: %ld of %ld\n", score.diffCommon,
              score.inkCommon, score.diffAll, score.inkAll);
  std::printf("glyph-fit: common %.2f %% all %.2f %%\n", score.CommonPercent(), score.AllPercent());
  const bool over = (maxCommon >= 0 && score.CommonPercent() > maxCommon) ||
                    (maxAll >= 0 && score.AllPercent() > maxAll);
  return over ? 1 : 0;
}
