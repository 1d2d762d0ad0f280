// What the monitor shows, and what of it changed since a host last looked: the one place a
// host learns the screen's size and which rows to draw again, from the video BIOS's changed
// areas and the DAC's changes.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/host_view.hpp"

namespace hosts {

// A screen that shows no picture (a text mode, or a graphics mode with its refresh off) is
// shown as this much black: the 640 x 480 a text screen stands for.
inline constexpr int kTextScreenWidth = 640;
inline constexpr int kTextScreenHeight = 480;

// Whether the monitor shows display memory: a graphics mode, unblanked, of some size.
bool ShowsPicture(const pc::video_bios::Screen& screen);

// One look at the monitor.
struct FrameLook {
  pc::video_bios::Screen screen;  // as the video BIOS reports it
  bool picture = false;           // display memory shown (ShowsPicture)
  int width = 0;                  // the picture's size, or the text screen's when none
  int height = 0;
  // The first look, or the monitor's size or picture/black differs from the last look.
  bool shapeChanged = false;
  // The first look, or the mode, its size or its blanking differs from the last look.
  bool modeChanged = false;
  // The DAC's colours were written since the last look: every row may show new colours.
  bool coloursChanged = false;
  // The rows (one byte each, not 0 when written) and columns of display memory written since
  // the last look; the rows of a picture only, else none.
  pc::video_bios::ChangedArea area;
  const std::uint8_t* changedRows = nullptr;

  // Every row is to be drawn again: the picture's shape or its colours changed.
  bool AllRows() const { return shapeChanged || (picture && coloursChanged); }
};

class FrameSource {
 public:
  // Takes the changes since the last look (so that the next look's date from this one).
  FrameLook Look();
  // The next look is a first look: everything reported changed.
  void Forget() { looked_ = false; }

 private:
  bool looked_ = false;
  pc::video_bios::Screen last_;
  std::vector<std::uint8_t> rows_;
};

}  // namespace hosts
