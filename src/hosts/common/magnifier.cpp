#include "hosts/common/magnifier.hpp"

#include <algorithm>

namespace hosts {

namespace {

// Where a picture of size magnified starts along an output of size output so that source
// index at (of source) is in the middle; the picture kept over the whole output where it is
// larger, centred where it is not.
int Start(int output, int magnified, int source, int at) {
  if (magnified <= output) return (output - magnified) / 2;
  const long long middle = (2LL * at + 1) * magnified / (2LL * source);
  const int start = output / 2 - static_cast<int>(middle);
  return std::clamp(start, output - magnified, 0);
}

}  // namespace

Placement MagnifiedPlacement(const Placement& full, int outputWidth, int outputHeight,
                             int modeWidth, int modeHeight, ScreenPoint centre) {
  Placement p;
  if (modeWidth <= 0 || modeHeight <= 0) return full;
  p.width = full.width * kMagnification;
  p.height = full.height * kMagnification;
  p.x = Start(outputWidth, p.width, modeWidth, std::clamp(centre.x, 0, modeWidth - 1));
  p.y = Start(outputHeight, p.height, modeHeight, std::clamp(centre.y, 0, modeHeight - 1));
  return p;
}

bool Magnifier::Press(Key key) {
  // A step of the arrows: an eighth of the screen.
  constexpr int kStepX = 80, kStepY = 60;
  Follow();
  switch (key) {
    case Key::Toggle:
      on_ = !on_;
      pan_ = ScreenPoint{};
      followed_ = focus_.Area();
      return true;
    case Key::Left:
      if (on_) pan_.x -= kStepX;
      break;
    case Key::Right:
      if (on_) pan_.x += kStepX;
      break;
    case Key::Up:
      if (on_) pan_.y -= kStepY;
      break;
    case Key::Down:
      if (on_) pan_.y += kStepY;
      break;
  }
  // The view shows a half of the screen each way and stops at its edges: a pan beyond them
  // is not kept.
  constexpr int kHalfWidth = 640 / kMagnification / 2, kHalfHeight = 480 / kMagnification / 2;
  if (const std::optional<ScreenPoint> at = Centre()) {
    pan_.x -= at->x - std::clamp(at->x, kHalfWidth, 640 - kHalfWidth);
    pan_.y -= at->y - std::clamp(at->y, kHalfHeight, 480 - kHalfHeight);
  }
  return on_;
}

void Magnifier::Observe(const events::Event& event) {
  focus_.Observe(event);
  Follow();
}

void Magnifier::SetLineBeingRead(std::optional<events::Box> line) {
  focus_.SetLineBeingRead(line);
  Follow();
}

void Magnifier::Follow() {
  if (focus_.Area() == followed_) return;
  followed_ = focus_.Area();
  pan_ = ScreenPoint{};
}

std::optional<ScreenPoint> Magnifier::Centre() const {
  if (!on_) return std::nullopt;
  const std::optional<events::Box> area = focus_.Area();
  ScreenPoint centre{320, 240};
  if (area) centre = ScreenPoint{(area->x1 + area->x2) / 2, (area->y1 + area->y2) / 2};
  return ScreenPoint{centre.x + pan_.x, centre.y + pan_.y};
}

}  // namespace hosts
