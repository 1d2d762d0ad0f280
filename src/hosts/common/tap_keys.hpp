// Taps and clicks become keys. A host shows the guest only keys: a tap on a menu item types
// that item's key, a tap elsewhere on a sub-menu types Esc (back), a tap during a hold (a
// page's end, the warm-boot notice) types Space, which cuts a hold short as any key does.
// Outside every key wait a tap types nothing, as keys typed then are thrown away anyway.
// Both hosts feed the guest's events in and ask for the key of each tap in 640 x 480 screen
// coordinates; how a window or canvas point becomes a screen point is theirs.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "events/events.hpp"

namespace hosts {

class TapKeys {
 public:
  // Follows the screen, its menu items and the key waits, nested ones included.
  void Observe(const events::Event& event);

  // The name of the key a tap at (x, y) types now (common/key_names.hpp), or none.
  std::optional<std::string_view> KeyFor(int x, int y) const;

  // The item under (x, y) on the menu whose wait is open, if any (for a host's answer to the
  // tap).
  std::optional<events::Box> ItemAt(int x, int y) const;

 private:
  bool otherKeysGoBack_ = false;
  std::vector<events::MenuItemPlace> items_;
  std::vector<events::Wait> waits_;
};

}  // namespace hosts
