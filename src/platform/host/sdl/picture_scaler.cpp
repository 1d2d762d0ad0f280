/*
 * Stretches or shrinks a picture of 32-bit pixels into a rectangle of a larger destination. Both
 * public functions go through Scale, which walks the output rows, finds the source row for each
 * and fills it by the cheapest way that fits: a copy of the row above, a straight copy, repeated
 * pixels or a column table. That table is shared by all calls, so they must come from one thread
 * at a time.
 */
#include "platform/host/sdl/picture_scaler.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::sdl {

namespace {

// The source column of each output column, kept from frame to frame while the sizes stay.
const std::vector<int>& Columns(int outWidth, int sourceWidth) {
  static std::vector<int> columns;
  // No valid width matches -1, so the first call builds the table. Later calls with other sizes
  // overwrite it, so the returned reference serves only until then.
  static int madeFor = -1;
  static int madeFrom = -1;
  if (madeFor != outWidth || madeFrom != sourceWidth) {
    columns.resize(static_cast<std::size_t>(outWidth));
    for (int x = 0; x < outWidth; ++x) columns[x] = SourceIndex(x, outWidth, sourceWidth);
    madeFor = outWidth;
    madeFrom = sourceWidth;
  }
  return columns;
}

// count output pixels, each source pixel k times (the last one perhaps fewer).
template <int k>
void Repeat(const std::uint32_t* from, int count, std::uint32_t* to) {
  // With k = 3 and count = 8, two source pixels fill six outputs and the third fills the last two.
  // When count is a multiple of k, from[whole] is not read.
  const int whole = count / k;
  for (int i = 0; i < whole; ++i) {
    for (int j = 0; j < k; ++j) to[i * k + j] = from[i];
  }
  for (int x = whole * k; x < count; ++x) to[x] = from[whole];
}

// The output columns [first, end) that show source columns [sourceFirst, sourceEnd).
Span OutputColumns(const std::vector<int>& columns, int sourceFirst, int sourceEnd) {
  // Binary search works because the source columns never decrease from left to right. Three
  // columns shown on six give 0 0 1 1 2 2, so source column 1 yields first 2, count 2. A column
  // that shrinking left out yields an empty span.
  const auto first = std::lower_bound(columns.begin(), columns.end(), sourceFirst);
  const auto end = std::lower_bound(first, columns.end(), sourceEnd);
  return Span{static_cast<int>(first - columns.begin()), static_cast<int>(end - first)};
}

// The returned columns count from the placement's left edge, while the rows in runs count from the
// top of the destination.
Span Scale(const std::uint32_t* source, int sourceWidth, int sourceHeight,
           const Placement& placement, std::uint32_t* destination, int destinationPitch,
           const std::uint8_t* changedRows, Span sourceColumns, std::vector<Span>* runs) {
  // Also keeps the remainder and division by sourceWidth below from meeting zero.
  if (sourceWidth <= 0 || sourceHeight <= 0 || placement.width <= 0 || placement.height <= 0) {
    return Span{};
  }
  const std::vector<int>& columns = Columns(placement.width, sourceWidth);
  const Span out =
      OutputColumns(columns, sourceColumns.first, sourceColumns.first + sourceColumns.count);
  if (out.count == 0) return out;
  const std::size_t rowBytes = static_cast<std::size_t>(out.count) * sizeof(std::uint32_t);
  std::uint32_t* previous = nullptr;
  int previousRow = -1;
  for (int y = 0; y < placement.height; ++y) {
    const int row = SourceIndex(y, placement.height, sourceHeight);
    // Output rows of one source row are skipped or written together, so previous always holds the
    // row that previousRow names.
    if (changedRows != nullptr && changedRows[row] == 0) continue;
    std::uint32_t* to = destination +
                        static_cast<std::ptrdiff_t>(placement.y + y) * destinationPitch +
                        placement.x + out.first;
    const std::uint32_t* in = source + static_cast<std::ptrdiff_t>(row) * sourceWidth;
    if (row == previousRow) {
      std::memcpy(to, previous, rowBytes);  // a repeated line of a vertical stretch
    } else if (placement.width == sourceWidth) {
      std::memcpy(to, in + out.first, rowBytes);
    } else if (placement.width % sourceWidth == 0) {
      // A whole-number scale: each source pixel k times, no column table. The output columns
      // start at a block's first column, so they are whole blocks.
      const int k = placement.width / sourceWidth;
      // The table is used once here, to find the source pixel of the first output column.
      const std::uint32_t* from = in + columns[out.first];
      switch (k) {
        case 2:
          Repeat<2>(from, out.count, to);
          break;
        case 3:
          Repeat<3>(from, out.count, to);
          break;
        case 4:
          Repeat<4>(from, out.count, to);
          break;
        default:
          // Larger scales: with k = 5, outputs 0 to 4 show from[0] and 5 to 9 show from[1].
          for (int x = 0; x < out.count; ++x) to[x] = from[x / k];
          break;
      }
    } else {
      const int* from = columns.data() + out.first;
      // The table holds columns of the whole source row, so it indexes in and not a shifted
      // pointer.
      for (int x = 0; x < out.count; ++x) to[x] = in[from[x]];
    }
    previous = to;
    previousRow = row;
    if (runs == nullptr) continue;
    const int outRow = placement.y + y;
    // Adjacent rows join into one run: writing rows 10, 11, 12 and 14 gives {10, 3} and {14, 1}.
    if (!runs->empty() && runs->back().first + runs->back().count == outRow) {
      ++runs->back().count;
    } else {
      runs->push_back(Span{outRow, 1});
    }
  }
  return out;
}

}  // namespace

void ScaleNearest(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                  const Placement& placement, std::uint32_t* destination, int destinationPitch) {
  // A null changedRows means that no row is skipped, and null runs that none are recorded.
  Scale(source, sourceWidth, sourceHeight, placement, destination, destinationPitch, nullptr,
        Span{0, sourceWidth}, nullptr);
}

Span ScaleChanged(const std::uint32_t* source, int sourceWidth, int sourceHeight,
                  const Placement& placement, std::uint32_t* destination, int destinationPitch,
                  const std::uint8_t* changedRows, Span columns, std::vector<Span>& rows) {
  // The columns passed in are source columns; the span that comes back is in output columns. If it
  // is empty, nothing was written and rows is unchanged.
  return Scale(source, sourceWidth, sourceHeight, placement, destination, destinationPitch,
               changedRows, columns, &rows);
}

}  // namespace platform::sdl
