// Random coordinates and sizes in every graphics mode: the spans land exactly where a plain
// 2-D picture of the screen says, nothing else on the screen changes, and nothing at all is
// written past the visible screen (or read past the caller's row buffer, which the
// sanitizers watch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "display_fixture.hpp"
#include "kiosk/display/panel.hpp"
#include "kiosk/display/raster.hpp"

namespace {

using display_test::kUntouched;
using display_test::PaintMemory;
using display_test::StartMode;
using display_test::Where;
namespace vb = pc::video_bios;

// The whole visible screen is compared after each operation, so this count weighs directly on the
// running time.
constexpr int kOperationsPerMode = 250;

// A plain copy of the visible screen, one byte a pixel and row after row without gaps, so an index
// here is also the display memory address. It takes its size from VideoState once and starts out
// as kUntouched, so it must be built after StartMode and PaintMemory.
class Model {
 public:
  Model()
      : width_(display::VideoState.width),
        height_(display::VideoState.height),
        pixels_(static_cast<std::size_t>(width_) * height_, kUntouched) {}

  // Positions off the screen are dropped, which is how the model clips: callers pass whole
  // unclipped spans.
  void Set(int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) pixels_[Index(x, y)] = colour;
  }

  // The screen must equal the model exactly.
  void ExpectScreen(const std::string& what) const {
    const std::uint8_t* memory = vb::DisplayMemory();
    if (std::memcmp(pixels_.data(), memory, pixels_.size()) == 0) return;
    // The first differing byte gives the pixel: at width 640, index 1285 is column 5 of row 2. The
    // comparison above has already found a difference, so the search can't run off the end.
    const auto a = static_cast<std::uint32_t>(
        std::mismatch(pixels_.begin(), pixels_.end(), memory).first - pixels_.begin());
    ADD_FAILURE() << what << ": pixel (" << a % width_ << ", " << a / width_ << ") at " << Where(a)
                  << " is colour index " << int{memory[a]} << ", expected " << int{pixels_[a]};
  }

  // Every changed pixel must lie in the rectangle; the model takes the screen's pixels.
  void AdoptChangesWithin(int x1, int y1, int x2, int y2, const std::string& what) {
    const std::uint8_t* memory = vb::DisplayMemory();
    for (int y = 0; y < height_; ++y) {
      const std::size_t row = Index(0, y);
      if (std::memcmp(pixels_.data() + row, memory + row, width_) == 0) continue;
      for (int x = 0; x < width_; ++x) {
        if (memory[row + x] == pixels_[row + x]) continue;
        // All four edges belong to the rectangle.
        if (x < x1 || x > x2 || y < y1 || y > y2) {
          ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") changed outside (" << x1
                        << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
          return;
        }
        // Taking over the drawn pixel keeps the exact comparisons of later operations valid.
        pixels_[row + x] = memory[row + x];
      }
    }
  }

  std::size_t Visible() const { return pixels_.size(); }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

// Mostly near the screen, sometimes anywhere in 16 bits.
int Coordinate(std::mt19937& random, int extent) {
  // One time in eight each: any 16-bit value, the far edge (extent - 3 to extent + 2) and the near
  // edge (-3 to 2). Otherwise a quarter of the extent is added on both sides: -160 to 799 for 640.
  switch (random() % 8) {
    case 0:
      return static_cast<std::int16_t>(random());
    case 1:
      return extent - 3 + static_cast<int>(random() % 6);
    case 2:
      return -3 + static_cast<int>(random() % 6);
    default:
      return -extent / 4 + static_cast<int>(random() % (extent + extent / 2));
  }
}

// A row in which one bank ends and the next begins.
int BankBoundaryRow(std::mt19937& random, int width, int height) {
  // Counts the bank boundaries inside the screen; the screen must have more than 65536 pixels, or
  // the remainder below divides by zero. At 640 x 480 there are 4, and the first lies in row 65536
  // / 640 = 102, at column 256. At width 1024 it falls between rows, and row 64 starts the new
  // bank.
  const int banks = static_cast<int>((static_cast<long>(width) * height - 1) / 65536);
  const long bank = 1 + static_cast<long>(random() % banks);
  return static_cast<int>(bank * 65536 / width);
}

std::string Call(const char* name, std::initializer_list<int> args) {
  std::string text = std::string(name) + " (";
  for (const int a : args) text += (text.back() == '(' ? "" : ", ") + std::to_string(a);
  return text + ")";
}

// The seed fixes the whole sequence, so a failing run can be repeated as it was.
void RunRandomOperations(std::uint8_t modeRow, unsigned seed) {
  StartMode(modeRow);
  PaintMemory();
  Model model;
  const int width = display::VideoState.width;
  const int height = display::VideoState.height;
  std::mt19937 random(seed);
  for (int n = 0; n < kOperationsPerMode; ++n) {
    const auto colour = static_cast<std::uint8_t>(random() % 238);  // never the sentinel
    const int x1 = Coordinate(random, width), x2 = Coordinate(random, width);
    int y1 = Coordinate(random, height);
    const int y2 = Coordinate(random, height);
    if (random() % 4 == 0) y1 = BankBoundaryRow(random, width, height);
    // Coordinates come from Coordinate or are clamped to 16 bits, so the narrowing loses nothing
    // and the model sees the same numbers as the drawing call.
    const auto s = [](int v) { return static_cast<std::int16_t>(v); };
    switch (random() % 6) {
      case 0: {
        display::HLine(s(x1), s(x2), s(y1), colour);
        // The ends may come in either order and both are drawn.
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) model.Set(x, y1, colour);
        model.ExpectScreen(Call("HLine", {x1, x2, y1}));
        break;
      }
      case 1: {
        display::VLine(s(y1), s(y2), s(x1), colour);
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) model.Set(x1, y, colour);
        model.ExpectScreen(Call("VLine", {y1, y2, x1}));
        break;
      }
      case 2: {
        // The source holds exactly count bytes.
        const int count = random() % 4 == 0 ? static_cast<int>(random() % 65536)
                                            : static_cast<int>(random() % (width + 200));
        std::vector<std::uint8_t> source(static_cast<std::size_t>(count));
        for (std::uint8_t& byte : source) byte = static_cast<std::uint8_t>(random() % 238);
        display::CopyRow(s(x1), s(y1), source.data(), static_cast<std::uint16_t>(count));
        // For a start left of the screen the source still counts from x1: with x1 = -5, column 0
        // shows source[5]. A start past the right edge draws nothing, so the loop is skipped.
        if (x1 < width) {
          for (int i = 0; i < count; ++i) model.Set(x1 + i, y1, source[i]);
        }
        model.ExpectScreen(Call("CopyRow", {x1, y1, count}));
        break;
      }
      case 3: {
        // Patterns 1 to 5 are tried; each is eight steps long, and a zero step leaves its pixel
        // alone.
        display::linePattern = static_cast<std::uint8_t>(1 + random() % 5);
        const auto& pattern = display::LinePatterns[display::linePattern];
        if (random() % 2 == 0) {
          display::DrawLine(s(x1), s(y1), s(x2), s(y1), colour);
          // A line of a single point is drawn whatever the pattern says.
          if (x1 == x2) {
            model.Set(x1, y1, colour);
          } else {
            // The phase comes from x1 even when x1 is the right end, while the walk goes from left
            // to right: from 13 to 4, column 4 has phase 5. With x1 = -3 the phase is 5 too, and
            // it is column 0 that gets it.
            int phase = x1 & 7;
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
              if (x < 0) continue;  // columns cut away leave the phase alone
              if (pattern[phase] != 0) model.Set(x, y1, colour);
              phase = (phase + 1) & 7;
            }
          }
          model.ExpectScreen(Call("DrawLine", {x1, y1, x2, y1}) + " in pattern " +
                             std::to_string(display::linePattern));
        } else {
          display::DrawLine(s(x1), s(y1), s(x1), s(y2), colour);
          if (y1 == y2) {
            model.Set(x1, y1, colour);
          } else {
            // As for the horizontal line, with y1 giving the phase and rows above the screen not
            // advancing it.
            int phase = y1 & 7;
            for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
              if (y < 0) continue;
              if (pattern[phase] != 0) model.Set(x1, y, colour);
              phase = (phase + 1) & 7;
            }
          }
          model.ExpectScreen(Call("DrawLine", {x1, y1, x1, y2}) + " in pattern " +
                             std::to_string(display::linePattern));
        }
        break;
      }
      case 4: {
        // A stepped line: keep it short enough that the walk stays quick.
        const int ex = std::clamp(x1 + static_cast<int>(random() % 801) - 400, -32768, 32767);
        const int ey = std::clamp(y1 + static_cast<int>(random() % 801) - 400, -32768, 32767);
        display::linePattern = static_cast<std::uint8_t>(1 + random() % 5);
        display::DrawLine(s(x1), s(y1), s(ex), s(ey), colour);
        model.AdoptChangesWithin(std::min(x1, ex), std::min(y1, ey), std::max(x1, ex),
                                 std::max(y1, ey), Call("DrawLine", {x1, y1, ex, ey}));
        break;
      }
      default: {
        // The five values before the last stay below 238, the sentinel, so a drawn pixel can't
        // pass for an untouched one. The last takes any byte, to try every mix of flags.
        const display::PanelStyle style{
            static_cast<std::uint8_t>(random() % 238), static_cast<std::uint8_t>(random() % 238),
            static_cast<std::uint8_t>(random() % 238), static_cast<std::uint8_t>(random() % 238),
            static_cast<std::uint8_t>(random() % 238), static_cast<std::uint8_t>(random() % 256)};
        display::DrawPanel(s(x1), s(y1), s(x2), s(y2), style);
        model.AdoptChangesWithin(
            std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
            Call("DrawPanel", {x1, y1, x2, y2}) + " with flags " + std::to_string(style.flags));
        break;
      }
    }
    // After a mismatch the model and the screen stay different, so going on would only report the
    // same fault again under other names.
    if (::testing::Test::HasFailure()) return;
  }
  const std::uint8_t* memory = vb::DisplayMemory();
  // One look at the end is enough: nothing is drawn in the sentinel colour, so a later write can't
  // hide an earlier stray one.
  const auto past = std::find_if(memory + model.Visible(), memory + vb::kDisplayMemorySize,
                                 [](std::uint8_t b) { return b != kUntouched; });
  EXPECT_EQ(past, memory + vb::kDisplayMemorySize)
      << "display memory past the visible screen was written at "
      << Where(static_cast<std::uint32_t>(past - memory));
}

TEST(DisplayBoundsPropertyTest, RandomDrawingStaysOnTheScreenInEveryGraphicsMode) {
  // Each mode row gets its own seed, 1002 to 1007, and so its own sequence.
  for (std::uint8_t row = 2; row <= 7; ++row) {
    SCOPED_TRACE("mode row " + std::to_string(row));
    RunRandomOperations(row, 1000u + row);
    if (HasFailure()) return;
  }
}

}  // namespace
