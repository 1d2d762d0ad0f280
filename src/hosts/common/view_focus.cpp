/*
 * Works out one box to follow from the events and from the line given to SetLineBeingRead. Observe
 * gathers chosen_ and panel_, which a new screen clears; read_ stays until the caller replaces it.
 */
#include "hosts/common/view_focus.hpp"

#include <algorithm>

namespace hosts {

namespace {

events::Box Union(const events::Box& a, const events::Box& b) {
  return events::Box{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2),
                     std::max(a.y2, b.y2)};
}

}  // namespace

void ViewFocus::Observe(const events::Event& event) {
  if (std::holds_alternative<events::ScreenShown>(event)) {
    chosen_.reset();
    panel_.reset();
    menu_ = events::MenuShown{};
  } else if (const auto* menu = std::get_if<events::MenuShown>(&event)) {
    menu_ = *menu;
  } else if (const auto* line = std::get_if<events::TextLineDrawn>(&event)) {
    panel_ = panel_ ? Union(*panel_, line->box) : line->box;
    if (line->blink != 0) chosen_ = line->box;  // a chosen item blinks
  } else if (const auto* ended = std::get_if<events::KeyWaitEnds>(&event)) {
    // A wait that ran out, or was not a menu's, chose nothing, so the earlier choice stands.
    if (ended->wait != events::Wait::MenuKey || !ended->byKey) return;
    for (const events::MenuItemPlace& item : menu_.items) {
      // The loop runs on, so among items sharing a key the last wins.
      if (item.key == ended->key) chosen_ = item.box;
    }
  }
}

void ViewFocus::SetLineBeingRead(std::optional<events::Box> line) {
  read_ = line;
}

std::optional<events::Box> ViewFocus::Area() const {
  if (read_) return read_;
  if (chosen_) return chosen_;
  return panel_;
}

}  // namespace hosts
