/*
 * Computes how long a host sleeps to stay in step, and decides when the boot is over. Observe,
 * Sounded and At go through End, so only one call returns true.
 */
#include "hosts/common/wall_clock_pace.hpp"

#include <variant>

namespace hosts {

pc::Nanoseconds PaceStep(Pace& pace, pc::Nanoseconds emulated, pc::Nanoseconds wall) {
  if (!pace.started) {
    pace.started = true;
    pace.offset = wall - emulated;
    return 0;
  }
  // With offset 100 ms and emulated 40 ms, due is 140: wall 130 sleeps 10, wall 180 runs on, and
  // wall 200 moves offset to 160.
  const pc::Nanoseconds due = emulated + pace.offset;
  if (due > wall) return due - wall;
  if (wall - due > kMaxLag) {
    pace.offset = wall - emulated;
    ++pace.catchUps;
  }
  return 0;
}

bool Boot::End() {
  if (!running_) return false;
  running_ = false;
  return true;
}

bool Boot::Observe(const events::Event& event, bool displayBlanked) {
  if (std::holds_alternative<events::PictureOpened>(event) ||
      std::holds_alternative<events::PictureFailed>(event)) {
    pictureLoaded_ = true;
    // Loaded with the display on, the picture is seen at once.
    return !displayBlanked && End();
  }
  const auto* display = std::get_if<events::DisplayBlanked>(&event);
  // End changes state, so it is tested last.
  if (display != nullptr) return !display->blanked && pictureLoaded_ && End();
  return std::holds_alternative<events::KeyWaitBegins>(event) && End();
}

bool Boot::Sounded() {
  return End();
}

bool Boot::At(pc::Nanoseconds now) {
  return now >= kBootLimit && End();
}

}  // namespace hosts
