// glyph-generator: makes src/kiosk/hangul/builtin_glyphs.cpp from GNU Unifont.
//
//   glyph-generator [--unifont FILE] [--out FILE] [--restarts N] [--flips N]
//                   [--common-weight W] [--presentation-weight W]
//                   [--lone-jamo-weight W] [--ink-price P]
//                   [--seed N] [--seconds S]
//
// Run by developers, never at build time; the result is committed.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "jamo_fit.hpp"
#include "latin_set.hpp"
#include "presentation_syllables.hpp"
#include "source_writer.hpp"
#include "syllable_corpus.hpp"
#include "unifont_hex.hpp"

namespace {

// Hands back 1 so that main can report a problem and end with a failing exit status in one return
// statement.
int Fail(const std::string& message) {
  std::cerr << "glyph-generator: " << message << "\n";
  return 1;
}

}  // namespace

// The inputs are all loaded and checked before the fit starts, because the search may run for up
// to options.seconds. The output file is written last, so a failure before that point leaves an
// existing one as it was.
int main(int argc, char** argv) {
  using namespace glyph_tools;
  std::string unifontPath = kUnifontHexPath;
  std::string outPath = "builtin_glyphs.cpp";
  FitOptions options;
  std::ostringstream command;
  command << "glyph-generator";
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    // Options come strictly in pairs, so this check runs before the name is looked at: a last
    // argument without a value is reported as such even when the option is unknown.
    if (k + 1 >= argc) return Fail("missing value after " + arg);
    const std::string value = argv[++k];
    if (arg == "--unifont") {
      unifontPath = value;
    } else if (arg == "--out") {
      outPath = value;
      continue;  // the output path is no part of how the data was made
    } else if (arg == "--restarts") {
      options.restarts = std::atoi(value.c_str());
    } else if (arg == "--flips") {
      options.flipsPerRun = std::atol(value.c_str());
    } else if (arg == "--common-weight") {
      options.commonWeight = std::atof(value.c_str());
    } else if (arg == "--presentation-weight") {
      options.favouredWeight = std::atof(value.c_str());
    } else if (arg == "--lone-jamo-weight") {
      options.loneJamoWeight = std::atof(value.c_str());
    } else if (arg == "--ink-price") {
      options.inkPrice = std::atof(value.c_str());
    } else if (arg == "--seed") {
      options.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (arg == "--seconds") {
      options.seconds = std::atof(value.c_str());
    } else {
      return Fail("unknown option " + arg);
    }
    // Records the options as typed, not the defaults: "--seed 7 --out x.cpp" gives
    // "glyph-generator --seed 7".
    command << " " << arg << " " << value;
  }

  const UnifontFont font = ReadUnifontHex(unifontPath);
  if (font.glyphs.empty()) return Fail("cannot read " + unifontPath);
  std::string problem;
  // The three loaders share problem and signal failure by an empty result, so each result is
  // tested before the next call.
  const std::vector<Syllable> syllables = LoadSyllables(font, problem);
  if (syllables.empty()) return Fail(problem);
  const std::vector<Syllable> loneJamo = LoadLoneJamo(font, problem);
  if (loneJamo.empty()) return Fail(problem);
  const std::vector<std::uint8_t> latin = BuildLatinSet(font, problem);
  if (latin.empty()) return Fail(problem);

  // These indices count from U+AC00, which is also the order of syllables, so index k means
  // syllables[k].
  options.favoured = PresentationSyllables();
  GlyphSource source;
  source.hangul = FitHangulSet(syllables, loneJamo, options, std::cerr);
  source.latin = latin;
  source.unifontVersion = font.version.empty() ? "(version unknown)" : font.version;
  // Measured afresh from the finished bytes without any of the weights, so runs with different
  // options can be compared. The lone jamo steer the fit but do not count here.
  const FitScore score = ScoreHangulSet(syllables, source.hangul.data());
  char summary[160];
  std::snprintf(summary, sizeof summary,
                "%.2f %% of the ink pixels differ over the 2,350 common syllables, %.2f %% over "
                "all 11,172",
                score.CommonPercent(), score.AllPercent());
  source.fitSummary = summary;
  source.command = command.str();
  if (!WriteGlyphSource(source, outPath)) return Fail("cannot write " + outPath);
  std::printf("glyph-generator: wrote %s: common %.2f %% all %.2f %%\n", outPath.c_str(),
              score.CommonPercent(), score.AllPercent());
  return 0;
}
