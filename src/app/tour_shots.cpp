/*
 * Turns frames into numbered PNG files and one contact sheet without holding up the caller for the
 * encoding. Take looks the frame up among those already seen, opens the file, and queues a write
 * job that waits for the frame's encoding job. Up to eight worker threads run the queue in order.
 * The mutex covers the job queue and the stop flag alone; the lists of shots, frames, pending
 * writes and threads are touched without it, so the public methods belong on one thread.
 */
#include "app/tour_shots.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "hosts/common/png_writer.hpp"
#include "kiosk/hangul/builtin_glyphs.hpp"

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
constexpr unsigned kMostWorkers = 8;

// A quick fingerprint of the pixels to tell frames apart before comparing them in full: four
// independent FNV-1a lanes over pairs of pixels.
std::uint64_t Hash(const hosts::Frame& frame) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t lanes[4] = {1469598103934665603ull, 1, 2, 3};
  const std::size_t words = frame.pixels.size() / 2;
  const auto* data = reinterpret_cast<const unsigned char*>(frame.pixels.data());
  std::size_t i = 0;
  // Four words, or eight pixels, go in a round. With 10 pixels there are 5 words: one round takes
  // pixels 0 to 7 and the loop after it takes 8 and 9.
  for (; i + 4 <= words; i += 4) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, data + (i + lane) * 8, 8);
      lanes[lane] = (lanes[lane] ^ word) * kPrime;
    }
  }
  std::uint64_t h = lanes[0] ^ lanes[1] * 3 ^ lanes[2] * 5 ^ lanes[3] * 7;
  for (std::size_t p = i * 2; p < frame.pixels.size(); ++p) h = (h ^ frame.pixels[p]) * kPrime;
  // Mixing in the size separates frames with the same pixels in another shape, such as 2 x 8 and 4
  // x 4.
  return h ^
         (static_cast<std::uint64_t>(frame.width) << 32 | static_cast<std::uint32_t>(frame.height));
}

}  // namespace

// Needs a factor of at least 1. Columns and rows that don't fill a whole block are dropped: at
// factor 3, a width of 640 gives 213 and column 639 is not read.
hosts::Frame Shrink(const hosts::Frame& frame, int factor) {
  hosts::Frame small;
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

void DrawLabel(hosts::Frame& frame, int x, int y, std::string_view text, std::uint32_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // As a plain char, a byte above 127 could be negative and index before the table.
    const auto code = static_cast<unsigned char>(text[i]);
    for (int row = 0; row < kGlyphHeight; ++row) {
      const std::uint8_t bits = hangul::BuiltInLatin[code * kGlyphHeight + row];
      for (int bit = 0; bit < kGlyphWidth; ++bit) {
        const int px = x + static_cast<int>(i) * kGlyphWidth + bit;
        const int py = y + row;
        // The high bit is the leftmost pixel. Clear bits are skipped, so the background shows
        // through.
        if ((bits >> (7 - bit) & 1) == 0) continue;
        if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) continue;
        frame.pixels[static_cast<std::size_t>(py) * frame.width + px] = colour;
      }
    }
  }
}

Shots::~Shots() {
  for (std::future<bool>& write : writes_) write.wait();
  {
    // Set under the lock, so that a worker can't miss it between testing the condition and going
    // to sleep.
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void Shots::Queue(std::function<void()> job) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  // hardware_concurrency may return 0, hence the floor of 1. Each call adds one thread until the
  // limit, so a run that takes no shots starts none.
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  if (workers_.size() < std::min(processors, kMostWorkers)) {
    workers_.emplace_back([this] { Work(); });
  }
  queued_.notify_one();
}

// A job that waits for another (a file's write for its encoding) only ever waits for one
// queued before it, which a worker has already taken: the workers never all wait.
void Shots::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // An empty queue here means stopping_ is set. Jobs still queued at that point are run before
      // the workers leave.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run with the lock released; otherwise one job at a time would run, and Queue would block the
    // caller meanwhile.
    job();
  }
}

bool Shots::Take(const hosts::Frame& frame, std::string_view screen, std::string_view suffix) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", ++number_);
  const std::string name = std::string(number) + "-" + std::string(screen) + std::string(suffix);
  // Must come before the write is queued: the encoding job has to stand ahead of the write that
  // waits for it.
  const Written& written = Encoded(frame);
  shots_.push_back({name, &written});
  std::FILE* file = std::fopen((dir_ + "/" + name + ".png").c_str(), "wb");
  if (file == nullptr) return false;
  // std::function needs a copyable target and a packaged_task can only be moved, so the lambda
  // holds it through a shared_ptr.
  auto write = std::make_shared<std::packaged_task<bool()>>([file, made = written.made] {
    const std::vector<std::uint8_t>& png = made.get().png;
    const bool all = !png.empty() && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first in the test so that the file is closed even after a short write; it can
    // also fail itself, on flushing the last bytes.
    return std::fclose(file) == 0 && all;
  });
  writes_.push_back(write->get_future());
  Queue([write] { (*write)(); });
  return true;
}

const Shots::Written& Shots::Encoded(const hosts::Frame& frame) {
  const std::uint64_t hash = Hash(frame);
  // The hash only rules frames out cheaply; the full comparison decides, so a collision can't put
  // the wrong picture in a file.
  for (const auto& w : written_) {
    if (w->hash == hash && w->frame.width == frame.width && w->frame.height == frame.height &&
        w->frame.pixels == frame.pixels) {
      return *w;
    }
  }
  auto w = std::make_unique<Written>();
  w->hash = hash;
  w->frame = frame;
  // The entry stays where it is (written_ holds pointers), so a worker may read its frame.
  const hosts::Frame* source = &w->frame;
  auto make = std::make_shared<std::packaged_task<Made()>>([source] {
    return Made{hosts::EncodePng(*source), Shrink(*source, kShrink)};
  });
  // Shared, because each write of this frame and the contact sheet read the same result.
  w->made = make->get_future().share();
  Queue([make] { (*make)(); });
  written_.push_back(std::move(w));
  return *written_.back();
}

bool Shots::WriteContactSheet() {
  bool shotsWritten = true;
  // get() stands first so that every write is waited for, even after one has failed.
  for (std::future<bool>& write : writes_) shotsWritten = write.get() && shotsWritten;
  // get() leaves the futures invalid, and the destructor must not wait on those.
  writes_.clear();
  if (shots_.empty()) return shotsWritten;
  int cellWidth = 0, cellHeight = 0;
  for (const Shot& shot : shots_) {
    const hosts::Frame& t = shot.written->made.get().thumbnail;
    cellWidth = std::max(cellWidth, t.width);
    cellHeight = std::max(cellHeight, t.height);
  }
  cellHeight += kLabelHeight;
  const int count = static_cast<int>(shots_.size());
  const int columns = std::min(count, kColumns);
  // Rounded up: 7 shots give (7 + 5) / 6 = 2 rows. With 213 x 160 thumbnails the sheet is then 6 +
  // 6 * 219 = 1320 wide and 6 + 2 * 184 = 374 high.
  const int rows = (count + kColumns - 1) / kColumns;
  hosts::Frame sheet;
  sheet.width = kGap + columns * (cellWidth + kGap);
  sheet.height = kGap + rows * (cellHeight + kGap);
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kSheetBackground);
  for (int i = 0; i < count; ++i) {
    const hosts::Frame& t = shots_[i].written->made.get().thumbnail;
    const int left = kGap + (i % kColumns) * (cellWidth + kGap);
    const int top = kGap + (i / kColumns) * (cellHeight + kGap);
    for (int y = 0; y < t.height; ++y) {
      std::copy_n(&t.pixels[static_cast<std::size_t>(y) * t.width], t.width,
                  &sheet.pixels[static_cast<std::size_t>(top + y) * sheet.width + left]);
    }
    // Names longer than the cell are cut at its edge rather than running into the next one.
    const std::size_t fits = static_cast<std::size_t>(cellWidth / kGlyphWidth);
    DrawLabel(sheet, left, top + t.height + 1, std::string_view(shots_[i].name).substr(0, fits),
              kLabelColour);
  }
  // The sheet is written even when a shot failed; the failure still shows in the result.
  return hosts::WritePng(sheet, dir_ + "/contact.png") && shotsWritten;
}

}  // namespace tour
