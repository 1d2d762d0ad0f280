/*
 * Searches for jamo glyph bitmaps whose OR comes closest to the target glyphs, one pixel position
 * at a time. FitHangulSet weights the syllables and lone jamo, lists which of them use each glyph,
 * and sets up a PixelProblem per position. That object holds the on/off choice of each glyph
 * together with the inked count per syllable and the running cost, and its moves must keep the
 * three in step. The best state found becomes one bit in the bytes of each glyph.
 */
#include "jamo_fit.hpp"

#include <chrono>
#include <cmath>
#include <ostream>
#include <random>

namespace glyph_tools {

namespace {

// One pixel position's problem: a binary choice per jamo glyph.
class PixelProblem {
 public:
  // Keeps references to syllables, weight and users, so these must outlive the object. Byte and
  // mask pick the pixel within the 32-byte glyphs.
  PixelProblem(const std::vector<Syllable>& syllables, const std::vector<double>& weight,
               const std::vector<std::vector<int>>& users, double inkPrice, int byte, int mask)
      : syllables_(syllables), weight_(weight), users_(users), inkPrice_(inkPrice) {
    target_.resize(syllables.size());
    for (std::size_t s = 0; s < syllables.size(); ++s) {
      target_[s] = (syllables[s].target[byte] & mask) != 0;
    }
    // Only a blank state, with no cost worked out yet: Load or StartFromAnd has to run before
    // Descend, Anneal or Cost mean anything.
    on_.assign(kJamoGlyphCount, 0);
    count_.assign(syllables.size(), 0);
    for (int g = 0; g < kJamoGlyphCount; ++g) {
      // Fill glyphs never become free, so no move can ink them. Leaving out unused glyphs also
      // keeps StartFromAnd from inking a glyph just because it has no syllable to object.
      if (!IsFillGlyph(g) && !users[g].empty()) free_.push_back(g);
    }
  }

  bool AnyInk() const {
    for (char t : target_)
      if (t) return true;
    return false;
  }

  // Each glyph inked only where every syllable using it is inked.
  void StartFromAnd() {
    std::vector<char> state(kJamoGlyphCount, 0);
    for (int g : free_) {
      bool all = true;
      for (int s : users_[g]) all = all && target_[s];
      state[g] = all ? 1 : 0;
    }
    Load(state);
  }

  // Recounts everything from the state alone, which also drops the rounding error that Flip's
  // repeated additions leave in the cost.
  void Load(const std::vector<char>& state) {
    on_ = state;
    cost_ = 0;
    for (char on : on_) cost_ += on ? inkPrice_ : 0.0;
    for (std::size_t s = 0; s < syllables_.size(); ++s) {
      int n = 0;
      for (int g : syllables_[s].glyphs) n += on_[g];
      count_[s] = static_cast<std::uint8_t>(n);
      if ((n > 0) != (target_[s] != 0)) cost_ += weight_[s];
    }
  }

  // Change of cost if glyph g were flipped.
  double Delta(int g) const {
    const int was = on_[g];
    double delta = was ? -inkPrice_ : inkPrice_;
    for (int s : users_[g]) {
      if (count_[s] - was > 0) continue;  // another glyph keeps the pixel inked
      const bool target = target_[s] != 0;
      const bool before = was != 0;
      // A flip breaks a match or mends a mismatch. With weight 1 and ink price 1e-6, inking a
      // glyph for one syllable that wants the pixel and has no ink there gives 0.000001 - 1, a
      // gain.
      delta += (before == target ? weight_[s] : -weight_[s]);
    }
    return delta;
  }

  // The delta must be Delta(g) for the present state; anything else puts the cost out of step with
  // the counts.
  void Flip(int g, double delta) {
    const int step = on_[g] ? -1 : 1;
    on_[g] = static_cast<char>(1 - on_[g]);
    for (int s : users_[g]) count_[s] = static_cast<std::uint8_t>(count_[s] + step);
    cost_ += delta;
  }

  // Takes the best single flip until none improves.
  void Descend() {
    for (;;) {
      // A gain must exceed 1e-9, so rounding noise cannot keep the loop going, while the default
      // ink price of 1e-6 still counts and settles ties.
      double best = -1e-9;
      int bestGlyph = -1;
      for (int g : free_) {
        const double d = Delta(g);
        if (d < best) best = d, bestGlyph = g;
      }
      if (bestGlyph < 0) return;
      Flip(bestGlyph, best);
    }
  }

  void Anneal(long flips, double hot, double cold, std::mt19937_64& random) {
    // Needs at least one free glyph, since size() - 1 would wrap around at zero; FitHangulSet
    // skips empty problems first.
    std::uniform_int_distribution<std::size_t> pick(0, free_.size() - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<char> best = on_;
    double bestCost = cost_;
    // Geometric cooling: from 3.0 to 0.05 the temperature is about 0.39 halfway through, whatever
    // the number of flips.
    const double ratio = std::pow(cold / hot, 1.0 / static_cast<double>(flips));
    double temperature = hot;
    for (long k = 0; k < flips; ++k, temperature *= ratio) {
      const int g = free_[pick(random)];
      const double d = Delta(g);
      // Worsening flips pass often while hot and hardly ever when cold: a loss of 1 is taken with
      // probability 0.72 at temperature 3.0, but about 2e-9 at 0.05.
      if (d <= 0 || unit(random) < std::exp(-d / temperature)) {
        Flip(g, d);
        if (cost_ < bestCost - 1e-9) best = on_, bestCost = cost_;
      }
    }
    // The walk may end somewhere worse than it has been, so it goes back to the best state seen.
    Load(best);
  }

  double Cost() const { return cost_; }
  const std::vector<char>& State() const { return on_; }
  bool Empty() const { return free_.empty(); }

 private:
  const std::vector<Syllable>& syllables_;
  const std::vector<double>& weight_;
  const std::vector<std::vector<int>>& users_;
  std::vector<char> target_;
  std::vector<char> on_;
  std::vector<std::uint8_t> count_;
  std::vector<int> free_;
  double inkPrice_;
  double cost_ = 0;
};

}  // namespace

std::vector<std::uint8_t> FitHangulSet(const std::vector<Syllable>& scored,
                                       const std::vector<Syllable>& loneJamo,
                                       const FitOptions& options, std::ostream& log) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

  // Weights so that the cost is commonWeight x common figure + all figure, scaled to make an
  // uncommon syllable's pixel weigh 1.
  long inkCommon = 0;
  long inkAll = 0;
  for (const Syllable& s : scored) {
    long ink = 0;
    for (std::uint8_t b : s.target) ink += __builtin_popcount(b);
    inkAll += ink;
    if (s.common) inkCommon += ink;
  }
  std::vector<Syllable> syllables = scored;
  syllables.insert(syllables.end(), loneJamo.begin(), loneJamo.end());
  std::vector<double> weight(syllables.size(), options.loneJamoWeight);
  for (std::size_t s = 0; s < scored.size(); ++s) {
    // If all syllables hold five times the ink of the common ones, a commonWeight of 1 makes a
    // common syllable's pixel weigh 1 + 5 = 6. At least one common syllable with ink is required.
    weight[s] =
        1.0 +
        (scored[s].common ? options.commonWeight * static_cast<double>(inkAll) / inkCommon : 0.0);
  }
  for (int s : options.favoured) weight[s] += options.favouredWeight;
  std::vector<std::vector<int>> users(kJamoGlyphCount);
  for (std::size_t s = 0; s < syllables.size(); ++s) {
    // The three glyph numbers of a syllable come from separate ranges, so it is listed at most
    // once per glyph, as Delta and Flip rely on.
    for (int g : syllables[s].glyphs) users[g].push_back(static_cast<int>(s));
  }

  std::vector<std::uint8_t> set(kHangulSetBytes, 0);
  // One generator serves all positions in turn, so a seed repeats a result only if the time limit
  // cuts off no runs.
  std::mt19937_64 random(options.seed);
  double totalCost = 0;
  for (int pixel = 0; pixel < 256; ++pixel) {
    const int byte = pixel / 8;
    // Two bytes make a row, high bit first: pixel 17 is byte 2, mask 0x40.
    const int mask = 0x80 >> (pixel % 8);
    PixelProblem problem(syllables, weight, users, options.inkPrice, byte, mask);
    if (!problem.AnyInk() || problem.Empty()) continue;  // blank everywhere: all glyphs off
    problem.StartFromAnd();
    problem.Descend();
    std::vector<char> best = problem.State();
    double bestCost = problem.Cost();
    // Once time is up, the remaining positions still get their greedy result, so the set is
    // complete.
    for (int run = 0; run < options.restarts && elapsed() < options.seconds; ++run) {
      // Alternate between restarting from the best state and from the AND start.
      if (run % 2 == 0) {
        problem.Load(best);
      } else {
        problem.StartFromAnd();
      }
      problem.Anneal(options.flipsPerRun, 3.0, 0.05, random);
      problem.Descend();
      if (problem.Cost() < bestCost - 1e-9) best = problem.State(), bestCost = problem.Cost();
    }
    totalCost += bestCost;
    for (int g = 0; g < kJamoGlyphCount; ++g) {
      if (best[g]) set[g * 32 + byte] = static_cast<std::uint8_t>(set[g * 32 + byte] | mask);
    }
    if (pixel % 16 == 15) {
      log << "row " << pixel / 16 << " done, cost " << totalCost << ", " << elapsed() << " s\n"
          << std::flush;
    }
  }
  log << "weighted cost " << totalCost << " after " << elapsed() << " s\n";
  return set;
}

}  // namespace glyph_tools
