#include "hosts/sdl/picture_scaler.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

#include "hosts/common/differing_pixels.hpp"

namespace hosts::sdl {

namespace {

// Nearest-pixel stretching of sourceSize pixels over outSize, one direction of the picture.
struct Mapping {
  int outSize = -1;
  int sourceSize = -1;
  std::vector<int> source;  // the source index shown at each output index
  std::vector<int> first;   // the first output index showing each source index, and outSize
};

// The mapping kept from frame to frame while the sizes stay.
const Mapping& MappingFor(Mapping& mapping, int outSize, int sourceSize) {
  if (mapping.outSize == outSize && mapping.sourceSize == sourceSize) return mapping;
  mapping.outSize = outSize;
  mapping.sourceSize = sourceSize;
  mapping.source.resize(static_cast<std::size_t>(outSize));
  for (int o = 0; o < outSize; ++o) mapping.source[o] = SourceIndex(o, outSize, sourceSize);
  // A source index that no output index shows (a picture made smaller) gets an empty range.
  mapping.first.resize(static_cast<std::size_t>(sourceSize) + 1);
  int o = 0;
  for (int s = 0; s <= sourceSize; ++s) {
    while (o < outSize && mapping.source[o] < s) ++o;
    mapping.first[s] = o;
  }
  return mapping;
}

const Mapping& Columns(int outWidth, int sourceWidth) {
  static Mapping columns;
  return MappingFor(columns, outWidth, sourceWidth);
}

const Mapping& Rows(int outHeight, int sourceHeight) {
  static Mapping rows;
  return MappingFor(rows, outHeight, sourceHeight);
}

// Calls draw with std::integral_constant<int, k> for the whole-number scales 1 to 4, so that
// their blocks have a size fixed at compile time, and with 0 for any other k.
template <typename Draw>
decltype(auto) WithBlockSize(int k, Draw&& draw) {
  switch (k) {
    case 1:
      return draw(std::integral_constant<int, 1>{});
    case 2:
      return draw(std::integral_constant<int, 2>{});
    case 3:
      return draw(std::integral_constant<int, 3>{});
    case 4:
      return draw(std::integral_constant<int, 4>{});
    default:
      return draw(std::integral_constant<int, 0>{});
  }
}

// count output pixels, each source pixel k times (the last one perhaps fewer).
template <int k>
void Repeat(const std::uint32_t* from, int count, std::uint32_t* to) {
  const int whole = count / k;
  for (int i = 0; i < whole; ++i) {
    for (int j = 0; j < k; ++j) to[i * k + j] = from[i];
  }
  for (int x = whole * k; x < count; ++x) to[x] = from[whole];
}

// One source row's pixels of from .. end - 1 that differ from was: each drawn onto the lines
// of output that show the row (the first at firstLine), and was takes them. k is the size
// of the square block of output pixels that shows a source pixel, or 0 for any other scale
// (the column mapping and lines). The source columns drawn lie within the returned span.
template <int k>
Span DrawRowDifferences(const std::uint8_t* now, std::uint8_t* was, int from, int end,
                        const ColourLookup& lookup, const Mapping& across, std::uint32_t* firstLine,
                        int pitch, int lines) {
  int first = end;
  int last = from - 1;
  // The differing pixels as bits, 64 to a word, found without a branch per pixel or per
  // eight: then only their bits are visited, which costs a branch per word, not per pixel
  // that an unforeseeable snowfall would have the processor guess wrong.
  for (int base = from; base < end; base += 64) {
    std::uint64_t bits = DifferingPixels(now + base, was + base, std::min(64, end - base));
    if (bits == 0) continue;
    first = std::min(first, base + std::countr_zero(bits));
    last = base + 63 - std::countl_zero(bits);
    for (; bits != 0; bits &= bits - 1) {
      const int at = base + std::countr_zero(bits);
      const std::uint32_t colour = lookup[now[at]];
      if constexpr (k > 0) {
        std::uint32_t* block = firstLine + at * k;
        for (int i = 0; i < k; ++i, block += pitch) {
          for (int j = 0; j < k; ++j) block[j] = colour;
        }
      } else {
        const int outFirst = across.first[at];
        const int outEnd = across.first[at + 1];
        std::uint32_t* line = firstLine;
        for (int i = 0; i < lines; ++i, line += pitch) {
          for (int o = outFirst; o < outEnd; ++o) line[o] = colour;
        }
      }
    }
  }
  if (last < first) return Span{end, 0};
  std::memcpy(was + first, now + first, static_cast<std::size_t>(last + 1 - first));
  return Span{first, last + 1 - first};
}

// One output line from a source row of 0x00RRGGBB pixels.
void ScaleLine(const std::uint32_t* in, int sourceWidth, int outWidth,
               const std::vector<int>& columns, std::uint32_t* to) {
  if (outWidth == sourceWidth) {
    std::memcpy(to, in, static_cast<std::size_t>(outWidth) * sizeof(std::uint32_t));
  } else if (outWidth % sourceWidth == 0) {
    // A whole-number scale: each source pixel k times, no column table.
    const int k = outWidth / sourceWidth;
    WithBlockSize(k, [&](auto fixed) {
      if constexpr (fixed() > 0) {
        Repeat<fixed()>(in, outWidth, to);
      } else {
        for (int x = 0; x < outWidth; ++x) to[x] = in[x / k];
      }
    });
  } else {
    for (int x = 0; x < outWidth; ++x) to[x] = in[columns[x]];
  }
}

// The scaling of ScaleNearest, with rowAt(row) giving each source row's 0x00RRGGBB pixels;
// it is asked once for each source row shown, top to bottom.
template <typename RowAt>
void ScaleRows(RowAt rowAt, int sourceWidth, int sourceHeight, const Placement& placement,
               std::uint32_t* destination, int destinationPitch) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || placement.width <= 0 || placement.height <= 0) {
    return;
  }
  const std::vector<int>& columns = Columns(placement.width, sourceWidth).source;
  const std::vector<int>& rows = Rows(placement.height, sourceHeight).source;
  const std::size_t rowBytes = static_cast<std::size_t>(placement.width) * sizeof(std::uint32_t);
  std::uint32_t* previous = nullptr;
  int previousRow = -1;
  for (int y = 0; y < placement.height; ++y) {
    const int row = rows[y];
    std::uint32_t* to =
        destination + static_cast<std::ptrdiff_t>(placement.y + y) * destinationPitch + placement.x;
    if (row == previousRow) {
      std::memcpy(to, previous, rowBytes);  // a repeated line of a vertical stretch
    } else {
      ScaleLine(rowAt(row), sourceWidth, placement.width, columns, to);
    }
    previous = to;
    previousRow = row;
  }
}

}  // namespace

void ScaleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                  const Placement& placement, std::uint32_t* destination, int destinationPitch) {
  ScaleRows([&](int row) { return source + static_cast<std::ptrdiff_t>(row) * sourceWidth; },
            sourceWidth, sourceHeight, placement, destination, destinationPitch);
}

void ScaleIndexed(const std::uint8_t* picture, const ColourLookup& lookup, int sourceWidth,
                  int sourceHeight, const Placement& placement, std::uint32_t* destination,
                  int destinationPitch) {
  if (sourceWidth > 0 && placement.width == sourceWidth && placement.height == sourceHeight) {
    // Unscaled: each row converted straight into its place.
    for (int y = 0; y < sourceHeight; ++y) {
      ConvertThrough(lookup, picture + static_cast<std::ptrdiff_t>(y) * sourceWidth,
                     static_cast<std::size_t>(sourceWidth),
                     destination + static_cast<std::ptrdiff_t>(placement.y + y) * destinationPitch +
                         placement.x);
    }
    return;
  }
  static std::vector<std::uint32_t> line;
  line.resize(static_cast<std::size_t>(std::max(sourceWidth, 0)));
  ScaleRows(
      [&](int row) {
        ConvertThrough(lookup, picture + static_cast<std::ptrdiff_t>(row) * sourceWidth,
                       static_cast<std::size_t>(sourceWidth), line.data());
        return static_cast<const std::uint32_t*>(line.data());
      },
      sourceWidth, sourceHeight, placement, destination, destinationPitch);
}

void ScaleDifferences(const std::uint8_t* picture, std::uint8_t* shown, const ColourLookup& lookup,
                      int sourceWidth, int sourceHeight, const Placement& placement,
                      std::uint32_t* destination, int destinationPitch,
                      const std::uint8_t* changedRows, Span columns, std::vector<Rect>& drawn) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || placement.width <= 0 || placement.height <= 0) {
    return;
  }
  const Mapping& across = Columns(placement.width, sourceWidth);
  const Mapping& down = Rows(placement.height, sourceHeight);
  const int from = std::clamp(columns.first, 0, sourceWidth);
  const int end = std::clamp(columns.first + columns.count, from, sourceWidth);
  // Each source pixel a square of k x k output pixels, or 0 for any other scale.
  const int k = placement.width % sourceWidth == 0 &&
                        placement.height == placement.width / sourceWidth * sourceHeight
                    ? placement.width / sourceWidth
                    : 0;
  for (int y = 0; y < sourceHeight; ++y) {
    if (changedRows[y] == 0) continue;
    const std::uint8_t* now = picture + static_cast<std::ptrdiff_t>(y) * sourceWidth;
    std::uint8_t* was = shown + static_cast<std::ptrdiff_t>(y) * sourceWidth;
    const int top = down.first[y];
    const int lines = down.first[y + 1] - top;
    std::uint32_t* firstLine = destination +
                               static_cast<std::ptrdiff_t>(placement.y + top) * destinationPitch +
                               placement.x;
    const Span changed = WithBlockSize(k, [&](auto fixed) {
      return DrawRowDifferences<fixed()>(now, was, from, end, lookup, across, firstLine,
                                         destinationPitch, lines);
    });
    if (changed.count <= 0) continue;
    const int left = across.first[changed.first];
    const int right = across.first[changed.first + changed.count];
    if (right <= left || lines == 0) continue;
    const Rect rect{placement.x + left, placement.y + top, right - left, lines};
    if (!drawn.empty() && drawn.back().y + drawn.back().height == rect.y) {
      Rect& joined = drawn.back();
      const int joinedRight = std::max(joined.x + joined.width, rect.x + rect.width);
      joined.x = std::min(joined.x, rect.x);
      joined.width = joinedRight - joined.x;
      joined.height += rect.height;
    } else {
      drawn.push_back(rect);
    }
  }
}

}  // namespace hosts::sdl
