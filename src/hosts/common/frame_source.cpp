/*
 * Compares the video BIOS's current screen with the one kept from the look before, and collects
 * the written rows and colour changes in between. Taking those changes uses them up, so one
 * FrameSource should do all the looking.
 */
#include "hosts/common/frame_source.hpp"

#include <algorithm>

namespace hosts {

namespace {

bool SameMode(const pc::video_bios::Screen& a, const pc::video_bios::Screen& b) {
  return a.graphics == b.graphics && a.blanked == b.blanked && a.width == b.width &&
         a.height == b.height;
}

}  // namespace

bool ShowsPicture(const pc::video_bios::Screen& screen) {
  return screen.graphics && !screen.blanked && screen.width > 0 && screen.height > 0;
}

FrameLook FrameSource::Look() {
  FrameLook look;
  look.screen = pc::video_bios::CurrentScreen();
  const pc::video_bios::Screen& screen = look.screen;
  look.picture = ShowsPicture(screen);
  look.width = look.picture ? screen.width : kTextScreenWidth;
  look.height = look.picture ? screen.height : kTextScreenHeight;
  // last_ means nothing until a first look has filled it.
  const bool lastPicture = looked_ && ShowsPicture(last_);
  const int lastWidth = lastPicture ? last_.width : kTextScreenWidth;
  const int lastHeight = lastPicture ? last_.height : kTextScreenHeight;
  // Compares what is seen, not the mode: going from text to a blanked 320 x 200 mode is black 640
  // x 480 both times, so shapeChanged stays false while modeChanged is true.
  look.shapeChanged = !looked_ || look.picture != lastPicture || look.width != lastWidth ||
                      look.height != lastHeight;
  look.modeChanged = !looked_ || !SameMode(screen, last_);
  // Both are taken at every look, a picture or not, so that they always date from the last.
  look.coloursChanged = pc::dac::TakeChanged();
  const int rows = screen.graphics ? std::max(screen.height, 0) : 0;
  rows_.resize(static_cast<std::size_t>(rows));
  look.area = pc::video_bios::TakeChanges(screen.graphics ? screen.width : 0, rows, rows_.data());
  // Writes made while blanked are dropped here; nothing is lost, as the picture's return sets
  // shapeChanged and so draws every row.
  if (!look.picture) look.area = pc::video_bios::ChangedArea{};
  // Points into rows_, so it holds only until the next Look, which may resize and refill it.
  look.changedRows = rows_.data();
  looked_ = true;
  last_ = screen;
  return look;
}

}  // namespace hosts
