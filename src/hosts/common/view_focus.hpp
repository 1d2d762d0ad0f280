// The part of the screen a visitor is using, for the magnified view to follow: the line the
// audio guide is reading when it reads one; otherwise the menu item last chosen on this
// screen; otherwise the screen's panel (every text line drawn since it began). Learnt from
// the guest's events.
#pragma once

#include <optional>

#include "events/events.hpp"

namespace hosts {

class ViewFocus {
 public:
  void Observe(const events::Event& event);

  // The line being read aloud (its panel), or none once the guide reads nothing or is off.
  void SetLineBeingRead(std::optional<events::Box> line);

  // The area to follow, or none before anything was drawn on this screen.
  std::optional<events::Box> Area() const;

 private:
  std::optional<events::Box> read_;
  std::optional<events::Box> chosen_;
  std::optional<events::Box> panel_;
  events::MenuShown menu_;
};

}  // namespace hosts
