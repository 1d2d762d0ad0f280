#include "app/tour_shots.hpp"

#include <algorithm>
#include <cstdio>

#include "hangul/builtin_glyphs.hpp"
#include "platform/host/common/png_writer.hpp"

namespace tour {

namespace {

constexpr int kShrink = 3;  // 640 x 480 becomes 213 x 160
constexpr int kColumns = 6;
constexpr int kGap = 6;
constexpr int kLabelHeight = 18;
constexpr std::uint32_t kSheetBackground = 0x303030;
constexpr std::uint32_t kLabelColour = 0xF0F0F0;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

std::uint64_t Hash(const platform::Frame& frame) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the pixels, a word at a time
  for (const std::uint32_t p : frame.pixels) h = (h ^ p) * 1099511628211ull;
  return h ^
         (static_cast<std::uint64_t>(frame.width) << 32 | static_cast<std::uint32_t>(frame.height));
}

}  // namespace

platform::Frame Shrink(const platform::Frame& frame, int factor) {
  platform::Frame small;
  small.width = frame.width / factor;
  small.height = frame.height / factor;
  small.pixels.resize(static_cast<std::size_t>(small.width) * small.height);
  const int area = factor * factor;
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint32_t p = frame.At(x * factor + dx, y * factor + dy);
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
        }
      }
      small.pixels[static_cast<std::size_t>(y) * small.width + x] =
          static_cast<std::uint32_t>((r / area) << 16 | (g / area) << 8 | (b / area));
    }
  }
  return small;
}

void DrawLabel(platform::Frame& frame, int x, int y, std::string_view text, std::uint32_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    for (int row = 0; row < kGlyphHeight; ++row) {
      const std::uint8_t bits = hangul::BuiltInLatin[code * kGlyphHeight + row];
      for (int bit = 0; bit < kGlyphWidth; ++bit) {
        const int px = x + static_cast<int>(i) * kGlyphWidth + bit;
        const int py = y + row;
        if ((bits >> (7 - bit) & 1) == 0) continue;
        if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) continue;
        frame.pixels[static_cast<std::size_t>(py) * frame.width + px] = colour;
      }
    }
  }
}

bool Shots::Take(const platform::Frame& frame, std::string_view screen, std::string_view suffix) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", ++number_);
  const std::string name = std::string(number) + "-" + std::string(screen) + std::string(suffix);
  const Written& written = Encoded(frame);
  thumbnails_.push_back({name, written.thumbnail});
  return !written.png.empty() && platform::WriteFileBytes(written.png, dir_ + "/" + name + ".png");
}

const Shots::Written& Shots::Encoded(const platform::Frame& frame) {
  const std::uint64_t hash = Hash(frame);
  for (const Written& w : written_) {
    if (w.hash == hash && w.frame.width == frame.width && w.frame.height == frame.height &&
        w.frame.pixels == frame.pixels) {
      return w;
    }
  }
  written_.push_back({hash, frame, platform::EncodePng(frame), Shrink(frame, kShrink)});
  return written_.back();
}

bool Shots::WriteContactSheet() const {
  if (thumbnails_.empty()) return true;
  int cellWidth = 0, cellHeight = 0;
  for (const Thumbnail& t : thumbnails_) {
    cellWidth = std::max(cellWidth, t.frame.width);
    cellHeight = std::max(cellHeight, t.frame.height);
  }
  cellHeight += kLabelHeight;
  const int count = static_cast<int>(thumbnails_.size());
  const int columns = std::min(count, kColumns);
  const int rows = (count + kColumns - 1) / kColumns;
  platform::Frame sheet;
  sheet.width = kGap + columns * (cellWidth + kGap);
  sheet.height = kGap + rows * (cellHeight + kGap);
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kSheetBackground);
  for (int i = 0; i < count; ++i) {
    const Thumbnail& t = thumbnails_[i];
    const int left = kGap + (i % kColumns) * (cellWidth + kGap);
    const int top = kGap + (i / kColumns) * (cellHeight + kGap);
    for (int y = 0; y < t.frame.height; ++y) {
      std::copy_n(&t.frame.pixels[static_cast<std::size_t>(y) * t.frame.width], t.frame.width,
                  &sheet.pixels[static_cast<std::size_t>(top + y) * sheet.width + left]);
    }
    // Names longer than the cell are cut at its edge rather than running into the next one.
    const std::size_t fits = static_cast<std::size_t>(cellWidth / kGlyphWidth);
    DrawLabel(sheet, left, top + t.frame.height + 1, std::string_view(t.name).substr(0, fits),
              kLabelColour);
  }
  return platform::WritePng(sheet, dir_ + "/contact.png");
}

}  // namespace tour
