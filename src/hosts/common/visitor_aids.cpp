#include "hosts/common/visitor_aids.hpp"

#include <variant>

namespace hosts {

void FollowForVisitors(const events::Event& event, AudioGuide* guide, TickHold& hold,
                       Magnifier* magnifier) {
  if (guide != nullptr) {
    hold.Observe(event);
    guide->Observe(event);
  }
  if (magnifier == nullptr) return;
  if (guide != nullptr) {
    // The line taken up is the last one drawn, as each line is read as it is drawn; a new
    // screen starts without one.
    if (std::holds_alternative<events::ScreenShown>(event)) magnifier->SetLineBeingRead({});
    const auto* line = std::get_if<events::TextLineDrawn>(&event);
    if (guide->On() && line != nullptr && line->blink == 0) magnifier->SetLineBeingRead(line->box);
  }
  magnifier->Observe(event);
}

}  // namespace hosts
