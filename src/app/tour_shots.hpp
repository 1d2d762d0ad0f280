// The tour's screenshots: one PNG each time the kiosk waits for a key (and, if asked, every so
// often), named after the screen on view, and a contact sheet of them all at the end.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hosts/common/frame.hpp"

namespace tour {

class Shots {
 public:
  explicit Shots(std::string dir) : dir_(std::move(dir)) {}
  ~Shots();

  bool Enabled() const { return !dir_.empty(); }

  // Writes frame as NNN-<screen><suffix>.png; false when the file cannot be made. The file is
  // made at once; its PNG is encoded and written by a few worker threads (no more than the
  // machine has processors), so that the kiosk runs on meanwhile.
  bool Take(const hosts::Frame& frame, std::string_view screen, std::string_view suffix = "");

  // contact.png: every shot of the run, small, with its name under it. Waits for every shot
  // to be written first; false when the sheet or one of the shots could not be written.
  bool WriteContactSheet();

 private:
  struct Made {
    std::vector<std::uint8_t> png;
    hosts::Frame thumbnail;
  };
  // A frame already taken, and its PNG and thumbnail once made: the kiosk shows the same
  // screen many times (the main menu at every return), and those are reused, not made again.
  struct Written {
    std::uint64_t hash;
    hosts::Frame frame;
    std::shared_future<Made> made;
  };
  struct Shot {
    std::string name;
    const Written* written;
  };
  const Written& Encoded(const hosts::Frame& frame);
  // Runs job on a worker thread, the jobs in the order given.
  void Queue(std::function<void()> job);
  void Work();

  std::string dir_;
  int number_ = 0;
  std::vector<Shot> shots_;
  std::vector<std::unique_ptr<Written>> written_;
  std::vector<std::future<bool>> writes_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// A frame shrunk by a whole factor, each pixel the mean of its block.
hosts::Frame Shrink(const hosts::Frame& frame, int factor);

// Writes text in the kiosk's own 8 x 16 Latin glyphs at (x, y), cut at the frame's edges.
void DrawLabel(hosts::Frame& frame, int x, int y, std::string_view text, std::uint32_t colour);

}  // namespace tour
