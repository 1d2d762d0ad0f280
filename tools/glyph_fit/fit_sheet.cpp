/*
 * Paints a contact sheet into a frame, top to bottom: the jamo glyphs of a Hangul set, one row per
 * part and variant, then sample syllables in bands of three lines. The frame's height is worked
 * out before anything is drawn, from the same row counts and steps that later move y down the
 * sheet. All drawing ends in one clipped pixel write, so a layout that outgrows the frame loses
 * pixels without an error.
 */
#include "fit_sheet.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "kiosk/hangul/hangul_composer.hpp"

namespace glyph_tools {

namespace {

constexpr std::uint32_t kPaper = 0xFFFFFF;
constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kCellShade = 0xE8E8F0;  // the 16x16 cell, so blank glyphs show
constexpr std::uint32_t kMissing = 0xE02020;    // ink in Unifont that composition lacks
constexpr std::uint32_t kExtra = 0x2060E0;      // ink composition adds that Unifont lacks
constexpr std::uint32_t kLabel = 0x404040;

constexpr int kZoom = 2;
// A glyph takes 32 pixels at this zoom and the other 4 are the gap to its neighbour, so the step
// is 36 both across and down.
constexpr int kCell = 16 * kZoom + 4;
constexpr int kLabelWidth = 14 * 8;
constexpr int kMargin = 8;
// Sets the sheet's width for the jamo rows too: a row of more than 28 glyphs would be cut off at
// the right edge.
constexpr int kSamplesPerRow = 28;
constexpr int kWidth = kMargin * 2 + kLabelWidth + kSamplesPerRow * kCell;

bool Bit(const std::uint8_t* glyph, int x, int y) {
  // Each row is two bytes with the leftmost pixel in the top bit: x = 10, y = 3 reads byte 7 with
  // mask 20h.
  return (glyph[y * 2 + x / 8] & (0x80 >> (x % 8))) != 0;
}

class Sheet {
 public:
  explicit Sheet(int height) {
    frame_.width = kWidth;
    frame_.height = height;
    frame_.pixels.assign(static_cast<std::size_t>(kWidth) * height, kPaper);
  }

  void Put(int x, int y, std::uint32_t colour) {
    if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return;
    frame_.pixels[static_cast<std::size_t>(y) * frame_.width + x] = colour;
  }

  void Block(int x, int y, std::uint32_t colour) {
    for (int dy = 0; dy < kZoom; ++dy)
      for (int dx = 0; dx < kZoom; ++dx) Put(x + dx, y + dy, colour);
  }

  // A 16x16 glyph, or the difference of two of them.
  void Glyph(int x, int y, const std::uint8_t* glyph, const std::uint8_t* against = nullptr) {
    for (int gy = 0; gy < 16; ++gy) {
      for (int gx = 0; gx < 16; ++gx) {
        const bool ours = Bit(glyph, gx, gy);
        std::uint32_t colour = ours ? kInk : kCellShade;
        if (against != nullptr) {
          const bool theirs = Bit(against, gx, gy);
          // Where both glyphs agree the pixel looks as it does in a plain glyph; only
          // disagreements take the two warning colours.
          colour = ours == theirs ? (ours ? kInk : kCellShade) : theirs ? kMissing : kExtra;
        }
        Block(x + gx * kZoom, y + gy * kZoom, colour);
      }
    }
  }

  // Text in the built-in 8x16 Latin set, ASCII only.
  void Text(int x, int y, const std::string& text, const std::uint8_t* latin) {
    for (char c : text) {
      // The cast keeps a char above 7Fh from becoming a negative offset where char is signed.
      const std::uint8_t* glyph = latin + static_cast<std::uint8_t>(c) * 16;
      for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 8; ++gx)
          if (glyph[gy] & (0x80 >> gx)) Put(x + gx, y + gy, kLabel);
      x += 8;
    }
  }

  // Moves the pixels out, so this must be the last call on a sheet.
  hosts::Frame Take() { return std::move(frame_); }

 private:
  hosts::Frame frame_;
};

struct PartRow {
  std::string label;
  // Counted in glyphs, not bytes; the drawing loop multiplies by 32, the size of a 16x16 glyph.
  int firstGlyph;
  int count;
};

std::vector<PartRow> JamoRows() {
  std::vector<PartRow> rows;
  for (int v = 0; v < hangul::InitialVariants; ++v) {
    rows.push_back({"initial v" + std::to_string(v), kInitialGlyphBase + v * hangul::InitialCount,
                    hangul::InitialCount});
  }
  for (int v = 0; v < hangul::MedialVariants; ++v) {
    rows.push_back({"medial v" + std::to_string(v), kMedialGlyphBase + v * hangul::MedialCount,
                    hangul::MedialCount});
  }
  for (int v = 0; v < hangul::FinalVariants; ++v) {
    rows.push_back({"final v" + std::to_string(v), kFinalGlyphBase + v * hangul::FinalCount,
                    hangul::FinalCount});
  }
  return rows;
}

}  // namespace

hosts::Frame DrawFitSheet(const std::vector<Syllable>& syllables, const std::vector<int>& samples,
                          const std::uint8_t* hangulSet, const std::uint8_t* latinSet) {
  const std::vector<PartRow> rows = JamoRows();
  // Rounds up, so 29 samples need (29 + 27) / 28 = 2 rows, and no samples need none.
  const int sampleRows = (static_cast<int>(samples.size()) + kSamplesPerRow - 1) / kSamplesPerRow;
  const int jamoHeight = 24 + static_cast<int>(rows.size()) * kCell;
  // The 24 is the heading's step and the 8 the space below each band; both must match the steps of
  // y below.
  const int sampleHeight = 24 + sampleRows * (3 * kCell + 8);
  Sheet sheet(kMargin * 2 + jamoHeight + sampleHeight);

  int y = kMargin;
  sheet.Text(kMargin, y, "The 360 jamo glyphs (fills at the left of each row)", latinSet);
  y += 24;
  for (const PartRow& row : rows) {
    sheet.Text(kMargin, y + 8, row.label, latinSet);
    for (int n = 0; n < row.count; ++n) {
      sheet.Glyph(kMargin + kLabelWidth + n * kCell, y, hangulSet + (row.firstGlyph + n) * 32);
    }
    y += kCell;
  }

  sheet.Text(kMargin, y, "Syllables: composed / Unifont / differences (red: missing, blue: extra)",
             latinSet);
  y += 24;
  for (int r = 0; r < sampleRows; ++r) {
    sheet.Text(kMargin, y + 8, "composed", latinSet);
    sheet.Text(kMargin, y + kCell + 8, "Unifont", latinSet);
    sheet.Text(kMargin, y + 2 * kCell + 8, "differences", latinSet);
    for (int k = 0; k < kSamplesPerRow; ++k) {
      const std::size_t at = static_cast<std::size_t>(r) * kSamplesPerRow + k;
      // The last band may be only partly filled.
      if (at >= samples.size()) break;
      // The index is used unchecked, so every sample must be below syllables.size().
      const Syllable& s = syllables[samples[at]];
      const auto composed = ComposeFromSet(s, hangulSet);
      const int x = kMargin + kLabelWidth + k * kCell;
      sheet.Glyph(x, y, composed.data());
      sheet.Glyph(x, y + kCell, s.target.data());
      // The composed glyph goes first: swapping the two would exchange the meanings of red and
      // blue.
      sheet.Glyph(x, y + 2 * kCell, composed.data(), s.target.data());
    }
    y += 3 * kCell + 8;
  }
  return sheet.Take();
}

}  // namespace glyph_tools
