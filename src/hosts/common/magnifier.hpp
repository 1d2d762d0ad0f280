// The magnified view: the picture at twice the size it has filling the output, placed so that
// a chosen point of the screen sits in the output's middle, and moved back where that would
// show beyond the picture's edges.
#pragma once

#include <optional>

#include "events/events.hpp"
#include "hosts/common/letterbox.hpp"
#include "hosts/common/view_focus.hpp"

namespace hosts {

inline constexpr int kMagnification = 2;

// full: the picture's placement without magnification; centre: a pixel of the modeWidth x
// modeHeight screen. The result reaches past the output.
Placement MagnifiedPlacement(const Placement& full, int outputWidth, int outputHeight,
                             int modeWidth, int modeHeight, ScreenPoint centre);

// The magnifier's state on a host: on or off (its key), where it is centred (on the focus,
// moved by the arrow keys while it is on), and the focus it follows. A host hands it its
// keys first and shows the magnified view while Centre() gives a point. A place to follow
// that moves (a new screen, the next line read) takes the pan back.
class Magnifier {
 public:
  enum class Key { Toggle, Left, Right, Up, Down };

  // Whether the key was the magnifier's: the toggle always, an arrow only while it is on.
  bool Press(Key key);
  void Observe(const events::Event& event);
  // For the audio guide: the line it is reading (ViewFocus::SetLineBeingRead).
  void SetLineBeingRead(std::optional<events::Box> line);
  const ViewFocus& Focus() const { return focus_; }

  bool On() const { return on_; }
  // The pixel of the 640 x 480 screen the view is centred on, while it is on.
  std::optional<ScreenPoint> Centre() const;

 private:
  // A new place to follow (a new screen, the next line read) starts without the pan.
  void Follow();

  bool on_ = false;
  ScreenPoint pan_;                      // the arrows' moves since the focus last moved
  std::optional<events::Box> followed_;  // the focus the pan dates from
  ViewFocus focus_;
};

}  // namespace hosts
