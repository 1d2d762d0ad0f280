// Which pixels of a row of indices changed: the scalers draw only those again, and find them
// without a branch per pixel, which a snowfall's scattered changes would make the processor
// guess wrong.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hosts {

namespace detail {

// Eight pixels of indices as one number, the first pixel in the lowest byte.
inline std::uint64_t EightPixels(const std::uint8_t* indices) {
  std::uint64_t eight;
  std::memcpy(&eight, indices, sizeof eight);
  if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
  return eight;
}

// The high bit of each byte of x that is not 0, the other bits clear.
constexpr std::uint64_t NonZeroBytes(std::uint64_t x) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  return (((x & kLow7) + kLow7) | x) & ~kLow7;
}

}  // namespace detail

// Bit i set where pixel i of the count (at most 64) of now differs from was: sixteen pixels a
// step where the processor compares them at once, else eight as one number. Inline, as the
// scalers ask for every 64 pixels of a changed row.
inline std::uint64_t DifferingPixels(const std::uint8_t* now, const std::uint8_t* was, int count) {
  std::uint64_t bits = 0;
  int x = 0;
#if defined(__SSE2__)
  for (; x + 16 <= count; x += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(was + x));
    const auto same = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
    bits |= static_cast<std::uint64_t>(~same & 0xFFFFu) << x;
  }
#endif
  for (; x + 8 <= count; x += 8) {
    // The high bit of each differing byte, moved down to bit 0 of its byte, then the eight
    // gathered into one byte by the multiplication.
    const std::uint64_t ones =
        detail::NonZeroBytes(detail::EightPixels(now + x) ^ detail::EightPixels(was + x)) >> 7;
    bits |= ((ones * 0x0102040810204080ULL) >> 56) << x;
  }
  for (; x < count; ++x) bits |= static_cast<std::uint64_t>(now[x] != was[x]) << x;
  return bits;
}

}  // namespace hosts
