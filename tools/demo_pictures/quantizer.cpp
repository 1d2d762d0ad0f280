/*
 * Reduce first counts the canvas pixels per 6-bit colour and turns each occupied histogram cell
 * into a Bin. MedianCut then sorts parts of that bin vector in place, so a Box needs only an index
 * range into it, and averages each final box into one palette entry. With the palette fixed,
 * Reduce walks the canvas again, adds the error carried from earlier pixels and stores the index
 * of the nearest entry. The palette must be complete before that second walk, because the cache of
 * nearest entries is filled from it.
 */
#include "quantizer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {

namespace {

constexpr int kLevels = 64;

struct Bin {
  std::array<int, 3> c;  // 6-bit levels
  int count;
};

// lo, hi and count describe the bins in the range only after Measure has run, so a change to begin
// or end calls for measuring again.
struct Box {
  int begin;
  int end;  // bins [begin, end)
  std::array<int, 3> lo;
  std::array<int, 3> hi;
  long long count;
};

int Level(float v) {
  // Halves round away from zero: 0.5 gives 31.5 and so level 32. Values outside 0 to 1 land on the
  // end levels.
  return std::clamp(static_cast<int>(std::lround(v * 63)), 0, 63);
}

void Measure(const std::vector<Bin>& bins, Box& box) {
  box.lo = {63, 63, 63};
  box.hi = {0, 0, 0};
  box.count = 0;
  for (int i = box.begin; i < box.end; ++i) {
    for (int k = 0; k < 3; ++k) {
      box.lo[k] = std::min(box.lo[k], bins[i].c[k]);
      box.hi[k] = std::max(box.hi[k], bins[i].c[k]);
    }
    box.count += bins[i].count;
  }
}

int WidestChannel(const Box& box) {
  int best = 0;
  for (int k = 1; k < 3; ++k) {
    if (box.hi[k] - box.lo[k] > box.hi[best] - box.lo[best]) best = k;
  }
  return best;
}

// How much splitting a box would gain: its population times its squared extent.
double Score(const Box& box) {
  // A single bin cannot be split. Bins hold distinct colours, so a box with two or more has an
  // extent of at least 1 and a positive score.
  if (box.end - box.begin < 2) return -1;
  const int k = WidestChannel(box);
  const double extent = box.hi[k] - box.lo[k];
  return static_cast<double>(box.count) * extent * extent;
}

std::vector<Level6> MedianCut(std::vector<Bin>& bins, int colours) {
  std::vector<Box> boxes(1);
  boxes[0].begin = 0;
  boxes[0].end = static_cast<int>(bins.size());
  Measure(bins, boxes[0]);
  while (static_cast<int>(boxes.size()) < colours) {
    int pick = -1;
    double best = 0;
    for (int b = 0; b < static_cast<int>(boxes.size()); ++b) {
      const double s = Score(boxes[b]);
      if (s > best) {
        best = s;
        pick = b;
      }
    }
    // Only single-bin boxes are left, so a picture with fewer distinct colours than requested gets
    // a shorter palette.
    if (pick < 0) break;
    Box box = boxes[pick];
    const int k = WidestChannel(box);
    std::sort(bins.begin() + box.begin, bins.begin() + box.end, [k](const Bin& a, const Bin& b) {
      // Comparing the whole colour on ties gives a total order, so the split does not depend on
      // how std::sort treats equal elements.
      return a.c[k] != b.c[k] ? a.c[k] < b.c[k] : a.c < b.c;
    });
    // The weighted median, kept inside the box so both halves hold a bin.
    long long seen = 0;
    int split = box.begin + 1;
    // Stopping before the last bin leaves it for the right half. Counts 5, 3, 2 split after the
    // first bin (5 * 2 >= 10), while 1, 1, 8 never reach half and split before the 8.
    for (int i = box.begin; i < box.end - 1; ++i) {
      seen += bins[i].count;
      split = i + 1;
      if (seen * 2 >= box.count) break;
    }
    Box left = box;
    Box right = box;
    left.end = split;
    right.begin = split;
    Measure(bins, left);
    Measure(bins, right);
    boxes[pick] = left;
    boxes.push_back(right);
  }
  std::vector<Level6> palette;
  for (const Box& box : boxes) {
    std::array<double, 3> sum{};
    for (int i = box.begin; i < box.end; ++i) {
      for (int k = 0; k < 3; ++k) sum[k] += static_cast<double>(bins[i].c[k]) * bins[i].count;
    }
    auto mean = [&](int k) {
      return static_cast<std::uint8_t>(std::clamp(std::lround(sum[k] / box.count), 0L, 63L));
    };
    palette.push_back({mean(0), mean(1), mean(2)});
  }
  return palette;
}

int Distance(const Level6& p, int r, int g, int b) {
  const int dr = p.red - r;
  const int dg = p.green - g;
  const int db = p.blue - b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

Reduced Reduce(const Canvas& canvas, int colours) {
  std::vector<int> histogram(kLevels * kLevels * kLevels, 0);
  for (const Colour& c : canvas.Pixels()) {
    // Levels (1, 2, 3) land in cell (1 * 64 + 2) * 64 + 3 = 4227. The loop below undoes this with
    // 4227 / 4096 = 1, 4227 / 64 % 64 = 2 and 4227 % 64 = 3.
    ++histogram[(Level(c.r) * kLevels + Level(c.g)) * kLevels + Level(c.b)];
  }
  std::vector<Bin> bins;
  for (int i = 0; i < static_cast<int>(histogram.size()); ++i) {
    if (histogram[i] > 0)
      bins.push_back({{i / (kLevels * kLevels), i / kLevels % kLevels, i % kLevels}, histogram[i]});
  }
  Reduced out;
  out.palette = MedianCut(bins, colours);

  // Nearest palette entry of each 6-bit colour, found when first needed.
  std::vector<std::int16_t> nearest(histogram.size(), -1);
  auto lookup = [&](int r, int g, int b) {
    std::int16_t& slot = nearest[(r * kLevels + g) * kLevels + b];
    if (slot < 0) {
      int best = 0;
      for (int i = 1; i < static_cast<int>(out.palette.size()); ++i) {
        if (Distance(out.palette[i], r, g, b) < Distance(out.palette[best], r, g, b)) best = i;
      }
      slot = static_cast<std::int16_t>(best);
    }
    return slot;
  };

  // Serpentine Floyd-Steinberg in 6-bit units.
  out.pixels.assign(kWidth * kHeight, 0);
  // Two rows of errors, each with a spare cell at both ends, so that x - step and x + step stay
  // inside the buffer at the picture's edges.
  std::vector<std::array<float, 3>> error(static_cast<std::size_t>(kWidth + 2) * 2);
  auto errorAt = [&](int row, int x) -> std::array<float, 3>& {
    return error[static_cast<std::size_t>(row & 1) * (kWidth + 2) + x + 1];
  };
  for (int y = 0; y < kHeight; ++y) {
    // This slot still holds the errors of row y - 1, already used, and must be zero before row y
    // adds its own.
    for (int x = -1; x <= kWidth; ++x) errorAt(y + 1, x) = {0, 0, 0};
    const bool leftToRight = y % 2 == 0;
    const int step = leftToRight ? 1 : -1;
    for (int n = 0; n < kWidth; ++n) {
      const int x = leftToRight ? n : kWidth - 1 - n;
      const Colour& c = canvas.At(x, y);
      const std::array<float, 3>& e = errorAt(y, x);
      const float want[3] = {c.r * 63 + e[0], c.g * 63 + e[1], c.b * 63 + e[2]};
      int q[3];
      for (int k = 0; k < 3; ++k) q[k] = std::clamp(static_cast<int>(std::lround(want[k])), 0, 63);
      const int index = lookup(q[0], q[1], q[2]);
      out.pixels[y * kWidth + x] = static_cast<std::uint8_t>(index);
      const Level6& p = out.palette[index];
      const float got[3] = {static_cast<float>(p.red), static_cast<float>(p.green),
                            static_cast<float>(p.blue)};
      for (int k = 0; k < 3; ++k) {
        // Limiting the wanted value keeps error the palette cannot express from piling up: a want
        // of 80 against 63 passes on 8, not 17. The shares below add up to 16/16, and step mirrors
        // them on right-to-left rows.
        const float d = std::clamp(want[k], -8.0f, 71.0f) - got[k];
        if (x + step >= 0 && x + step < kWidth) errorAt(y, x + step)[k] += d * 7 / 16;
        errorAt(y + 1, x - step)[k] += d * 3 / 16;
        errorAt(y + 1, x)[k] += d * 5 / 16;
        errorAt(y + 1, x + step)[k] += d * 1 / 16;
      }
    }
  }
  return out;
}

}  // namespace demo
