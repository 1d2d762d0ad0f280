#include "hosts/common/sharp_scaler.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "hosts/common/differing_pixels.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hosts {

namespace {

// Weights are fractions of kOne; a tap of kOne copies its pixel exactly. Eight bits keep
// every output within a level of the exact average, and a channel times a weight within 16
// bits, so that a row's blend takes eight channels at a step where the processor can.
constexpr int kWeightBits = 8;
constexpr std::uint32_t kOne = 1u << kWeightBits;
static_assert(255u * kOne + kOne / 2 < 0x10000u, "a weighted byte stays within its 16 bits");

// The filter along one direction: for each output index the source indices it covers (from
// first, as many as it has weights) and the share of each; for each source index the output
// indices whose filter takes it in.
struct Taps {
  int outSize = -1;
  int sourceSize = -1;
  std::vector<int> first;
  std::vector<int> offset;  // output o's weights are weights[offset[o] .. offset[o + 1])
  std::vector<std::uint16_t> weights;
  std::vector<int> reachFirst;
  std::vector<int> reachEnd;
  int widest = 1;  // the most weights of any output index
  // Where no output index takes more than two (any enlargement): the two weights of each,
  // the second 0 for an index inside one source pixel.
  std::vector<std::uint16_t> first2;
  std::vector<std::uint16_t> second2;
};

// Output index o covers [o * sourceSize, (o + 1) * sourceSize) and source index s covers
// [s * outSize, (s + 1) * outSize), both in units of 1 / (outSize * sourceSize) of the whole:
// the overlap of the two is the share of s in o. Enlarging by a whole multiple first changes
// nothing in these shares (a block covers what its pixel covered), so they are computed
// straight from the source.
const Taps& TapsFor(Taps& taps, int outSize, int sourceSize) {
  if (taps.outSize == outSize && taps.sourceSize == sourceSize) return taps;
  taps.outSize = outSize;
  taps.sourceSize = sourceSize;
  taps.first.assign(static_cast<std::size_t>(outSize), 0);
  taps.offset.assign(static_cast<std::size_t>(outSize) + 1, 0);
  taps.weights.clear();
  taps.reachFirst.assign(static_cast<std::size_t>(sourceSize), outSize);
  taps.reachEnd.assign(static_cast<std::size_t>(sourceSize), 0);
  taps.widest = 1;
  const long long out = outSize, src = sourceSize;
  for (int o = 0; o < outSize; ++o) {
    const long long from = o * src, to = (o + 1) * src;
    const int sFirst = static_cast<int>(from / out);
    const int sEnd = static_cast<int>((to + out - 1) / out);
    taps.first[o] = sFirst;
    taps.offset[o] = static_cast<int>(taps.weights.size());
    std::uint32_t sum = 0;
    std::size_t largest = taps.weights.size();
    for (int s = sFirst; s < sEnd; ++s) {
      const long long overlap = std::min(to, (s + 1) * out) - std::max(from, s * out);
      const auto weight = static_cast<std::uint16_t>((overlap * kOne + src / 2) / src);
      if (largest == taps.weights.size() || weight > taps.weights[largest]) {
        largest = taps.weights.size();
      }
      taps.weights.push_back(weight);
      sum += weight;
      taps.reachFirst[s] = std::min(taps.reachFirst[s], o);
      taps.reachEnd[s] = std::max(taps.reachEnd[s], o + 1);
    }
    // Rounding's remainder goes to the largest share, so that the shares make one exactly.
    taps.weights[largest] = static_cast<std::uint16_t>(taps.weights[largest] + kOne - sum);
    taps.widest = std::max(taps.widest, sEnd - sFirst);
  }
  taps.offset[outSize] = static_cast<int>(taps.weights.size());
  taps.first2.assign(static_cast<std::size_t>(outSize), 0);
  taps.second2.assign(static_cast<std::size_t>(outSize), 0);
  if (taps.widest <= 2) {
    for (int o = 0; o < outSize; ++o) {
      const int at = taps.offset[o];
      taps.first2[o] = taps.weights[at];
      if (taps.offset[o + 1] - at == 2) taps.second2[o] = taps.weights[at + 1];
    }
  }
  return taps;
}

const Taps& Across(int outWidth, int sourceWidth) {
  static Taps taps;
  return TapsFor(taps, outWidth, sourceWidth);
}

const Taps& Down(int outHeight, int sourceHeight) {
  static Taps taps;
  return TapsFor(taps, outHeight, sourceHeight);
}

// A 32-bit pixel with its four bytes 16 bits apart (0, 2, 1, 3 from the lowest), so that one
// multiplication weighs them all and sums of weighted bytes (at most 255 x kOne) do not run
// into each other. Bytes are blended alike whatever they hold: 0x00RRGGBB, or a canvas's
// R, G, B, A.
std::uint64_t Spread(std::uint32_t c) {
  const std::uint64_t v = c;
  return (v & 0x00FF00FFu) | ((v & 0xFF00FF00u) << 24);
}

constexpr std::uint64_t kHalf = 0x0001000100010001ull * (kOne / 2);

// A weighted sum of spread pixels back to a pixel, each byte rounded.
std::uint32_t Gather(std::uint64_t sum) {
  const std::uint64_t s = ((sum + kHalf) >> kWeightBits) & 0x00FF00FF00FF00FFull;
  return static_cast<std::uint32_t>((s & 0x00FF00FFu) | ((s >> 24) & 0xFF00FF00u));
}

// A row blended from two: each channel (upper x w0 + lower x w1) / kOne, rounded, as Gather
// rounds it (w0 + w1 is kOne, so every sum fits in 16 bits).
void BlendRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t w0,
               std::uint32_t w1, std::uint32_t* to, int count) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i a = _mm_set1_epi16(static_cast<short>(w0));
  const __m128i b = _mm_set1_epi16(static_cast<short>(w1));
  const __m128i half = _mm_set1_epi16(static_cast<short>(kOne / 2));
  for (; x + 4 <= count; x += 4) {
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + x));
    const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + x));
    auto mix = [&](__m128i uu, __m128i ll) {
      const __m128i sum =
          _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(uu, a), _mm_mullo_epi16(ll, b)), half);
      return _mm_srli_epi16(sum, kWeightBits);
    };
    const __m128i low = mix(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(l, zero));
    const __m128i high = mix(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(l, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(low, high));
  }
#endif
  for (; x < count; ++x) to[x] = Gather(Spread(upper[x]) * w0 + Spread(lower[x]) * w1);
}

// Output column o (of the placement) of a source row already through the colours.
std::uint32_t Across(const std::uint32_t* row, const Taps& across, int o) {
  const int begin = across.offset[o], end = across.offset[o + 1];
  const std::uint32_t* from = row + across.first[o];
  if (end - begin == 1) return from[0];
  std::uint64_t sum = 0;
  for (int i = begin; i < end; ++i) sum += Spread(from[i - begin]) * across.weights[i];
  return Gather(sum);
}

// Output column o of source row r of the indexed picture.
std::uint32_t AcrossIndexed(const std::uint8_t* row, const ColourLookup& lookup, const Taps& across,
                            int o) {
  const int begin = across.offset[o], end = across.offset[o + 1];
  const std::uint8_t* from = row + across.first[o];
  if (end - begin == 1) return lookup[from[0]];
  std::uint64_t sum = 0;
  for (int i = begin; i < end; ++i) sum += Spread(lookup[from[i - begin]]) * across.weights[i];
  return Gather(sum);
}

// The placement's output columns and rows inside the clip: [x0, x1) x [y0, y1), relative to
// the placement.
struct Window {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Window Visible(const Placement& placement, const Rect& clip) {
  Window w;
  w.x0 = std::max(0, clip.x - placement.x);
  w.x1 = std::min(placement.width, clip.x + clip.width - placement.x);
  w.y0 = std::max(0, clip.y - placement.y);
  w.y1 = std::min(placement.height, clip.y + clip.height - placement.y);
  return w;
}

}  // namespace

void SharpScale(const std::uint8_t* picture, const ColourLookup& lookup, int sourceWidth,
                int sourceHeight, const Placement& placement, const Rect& clip,
                std::uint32_t* destination, int destinationPitch) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || placement.width <= 0 || placement.height <= 0) {
    return;
  }
  const Window w = Visible(placement, clip);
  if (w.Empty()) return;
  const Taps& across = Across(placement.width, sourceWidth);
  const Taps& down = Down(placement.height, sourceHeight);
  // Source rows filtered across, kept in a ring while the output rows below still take them.
  const int slots = down.widest + 1;
  const int span = w.x1 - w.x0;
  static std::vector<std::uint32_t> converted;
  static std::vector<std::uint32_t> ring;
  static std::vector<int> ringRow;
  converted.resize(static_cast<std::size_t>(sourceWidth));
  ring.resize(static_cast<std::size_t>(slots) * span);
  ringRow.assign(static_cast<std::size_t>(slots), -1);
  static std::vector<const std::uint32_t*> rows;
  rows.resize(static_cast<std::size_t>(down.widest));
  auto rowAcross = [&](int r) -> const std::uint32_t* {
    std::uint32_t* slot = ring.data() + static_cast<std::ptrdiff_t>(r % slots) * span;
    if (ringRow[r % slots] == r) return slot;
    ringRow[r % slots] = r;
    ConvertThrough(lookup, picture + static_cast<std::ptrdiff_t>(r) * sourceWidth,
                   static_cast<std::size_t>(sourceWidth), converted.data());
    const std::uint32_t* line = converted.data();
    if (across.widest <= 2) {
      // Two weights at most: the same sums as Across, without its loop.
      for (int o = w.x0; o < w.x1; ++o) {
        const std::uint32_t* from = line + across.first[o];
        const std::uint16_t second = across.second2[o];
        slot[o - w.x0] =
            second == 0 ? from[0]
                        : Gather(Spread(from[0]) * across.first2[o] + Spread(from[1]) * second);
      }
    } else {
      for (int o = w.x0; o < w.x1; ++o) slot[o - w.x0] = Across(line, across, o);
    }
    return slot;
  };
  for (int oy = w.y0; oy < w.y1; ++oy) {
    std::uint32_t* to = destination +
                        static_cast<std::ptrdiff_t>(placement.y + oy) * destinationPitch +
                        placement.x + w.x0;
    const int begin = down.offset[oy], end = down.offset[oy + 1];
    const int top = down.first[oy];
    if (end - begin == 1) {
      std::memcpy(to, rowAcross(top), static_cast<std::size_t>(span) * sizeof(std::uint32_t));
      continue;
    }
    const int count = end - begin;
    if (count == 2) {
      const std::uint32_t* upper = rowAcross(top);
      const std::uint32_t* lower = rowAcross(top + 1);
      BlendRows(upper, lower, down.weights[begin], down.weights[begin + 1], to, span);
      continue;
    }
    for (int i = 0; i < count; ++i) rows[i] = rowAcross(top + i);
    for (int x = 0; x < span; ++x) {
      std::uint64_t sum = 0;
      for (int i = 0; i < count; ++i) sum += Spread(rows[i][x]) * down.weights[begin + i];
      to[x] = Gather(sum);
    }
  }
}

void SharpScaleDifferences(const std::uint8_t* picture, std::uint8_t* shown,
                           const ColourLookup& lookup, int sourceWidth, int sourceHeight,
                           const Placement& placement, const Rect& clip, std::uint32_t* destination,
                           int destinationPitch, const std::uint8_t* changedRows, Span columns,
                           std::vector<Rect>& drawn) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || placement.width <= 0 || placement.height <= 0) {
    return;
  }
  const Window w = Visible(placement, clip);
  if (w.Empty()) return;
  const Taps& across = Across(placement.width, sourceWidth);
  const Taps& down = Down(placement.height, sourceHeight);
  const int from = std::clamp(columns.first, 0, sourceWidth);
  const int end = std::clamp(columns.first + columns.count, from, sourceWidth);
  // The output pixel (ox, oy) of the placement, filtered across each source row it takes in
  // and then down, rounded as SharpScale rounds, so that both draw the same pixels.
  // With two weights at most each way (any enlargement), the same sums without the loops.
  const bool two = across.widest <= 2 && down.widest <= 2;
  // With one weight each way (one times or a whole multiple), no output pixel blends.
  const bool single = across.widest == 1 && down.widest == 1;
  auto across2 = [&](const std::uint8_t* row, int ox) {
    const std::uint8_t* from = row + across.first[ox];
    const std::uint16_t second = across.second2[ox];
    if (second == 0) return lookup[from[0]];
    return Gather(Spread(lookup[from[0]]) * across.first2[ox] + Spread(lookup[from[1]]) * second);
  };
  auto pixel2 = [&](int ox, int oy) {
    const std::uint8_t* row = picture + static_cast<std::ptrdiff_t>(down.first[oy]) * sourceWidth;
    const std::uint32_t upper = across2(row, ox);
    const std::uint16_t second = down.second2[oy];
    if (second == 0) return upper;
    return Gather(Spread(upper) * down.first2[oy] +
                  Spread(across2(row + sourceWidth, ox)) * second);
  };
  auto pixel = [&](int ox, int oy) {
    if (two) return pixel2(ox, oy);
    const int begin = down.offset[oy], stop = down.offset[oy + 1];
    const std::uint8_t* row = picture + static_cast<std::ptrdiff_t>(down.first[oy]) * sourceWidth;
    if (stop - begin == 1) return AcrossIndexed(row, lookup, across, ox);
    std::uint64_t sum = 0;
    for (int i = begin; i < stop; ++i, row += sourceWidth) {
      sum += Spread(AcrossIndexed(row, lookup, across, ox)) * down.weights[i];
    }
    return Gather(sum);
  };
  for (int y = 0; y < sourceHeight; ++y) {
    if (changedRows[y] == 0) continue;
    const int top = std::max(down.reachFirst[y], w.y0);
    const int bottom = std::min(down.reachEnd[y], w.y1);
    const std::uint8_t* now = picture + static_cast<std::ptrdiff_t>(y) * sourceWidth;
    std::uint8_t* was = shown + static_cast<std::ptrdiff_t>(y) * sourceWidth;
    int left = w.x1, right = w.x0;
    int firstChanged = end, lastChanged = from - 1;
    for (int base = from; base < end; base += 64) {
      std::uint64_t bits = DifferingPixels(now + base, was + base, std::min(64, end - base));
      if (bits == 0) continue;
      firstChanged = std::min(firstChanged, base + std::countr_zero(bits));
      lastChanged = base + 63 - std::countl_zero(bits);
      if (top >= bottom) continue;
      for (; bits != 0; bits &= bits - 1) {
        const int x = base + std::countr_zero(bits);
        const int x0 = std::max(across.reachFirst[x], w.x0);
        const int x1 = std::min(across.reachEnd[x], w.x1);
        if (x0 >= x1) continue;
        left = std::min(left, x0);
        right = std::max(right, x1);
        std::uint32_t* line = destination +
                              static_cast<std::ptrdiff_t>(placement.y + top) * destinationPitch +
                              placement.x;
        if (single) {
          // Every output pixel the block reaches shows this source pixel alone.
          const std::uint32_t colour = lookup[now[x]];
          for (int oy = top; oy < bottom; ++oy, line += destinationPitch) {
            std::fill(line + x0, line + x1, colour);
          }
          continue;
        }
        for (int oy = top; oy < bottom; ++oy, line += destinationPitch) {
          for (int ox = x0; ox < x1; ++ox) line[ox] = pixel(ox, oy);
        }
      }
    }
    if (lastChanged >= firstChanged) {
      std::memcpy(was + firstChanged, now + firstChanged,
                  static_cast<std::size_t>(lastChanged + 1 - firstChanged));
    }
    if (right <= left) continue;
    const Rect rect{placement.x + left, placement.y + top, right - left, bottom - top};
    if (!drawn.empty() && drawn.back().y + drawn.back().height >= rect.y) {
      Rect& joined = drawn.back();
      const int joinedRight = std::max(joined.x + joined.width, rect.x + rect.width);
      const int joinedBottom = std::max(joined.y + joined.height, rect.y + rect.height);
      joined.x = std::min(joined.x, rect.x);
      joined.width = joinedRight - joined.x;
      joined.height = joinedBottom - joined.y;
    } else {
      drawn.push_back(rect);
    }
  }
}

}  // namespace hosts
