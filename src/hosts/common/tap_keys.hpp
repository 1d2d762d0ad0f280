// Taps and clicks become keys. A host shows the guest only keys: a tap on a menu item types
// that item's key, a tap elsewhere on a sub-menu types Esc (back), a tap during a hold (a
// page's end, the warm-boot notice) types Space, which cuts a hold short as any key does.
// Outside every key wait a tap types nothing, as keys typed then are thrown away anyway.
// Every host feeds the guest's events in and types each tap, in 640 x 480 screen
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

  // The script name of the key a tap at (x, y) types now (common/pc_keys.hpp), or none.
  std::optional<std::string_view> KeyFor(int x, int y) const;

  // Queues that key's bytes for the keyboard controller; false when the tap types nothing.
  bool Type(int x, int y) const;

 private:
  bool otherKeysGoBack_ = false;
  std::vector<events::MenuItemPlace> items_;
  std::vector<events::Wait> waits_;
};

}  // namespace hosts
