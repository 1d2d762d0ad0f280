/*
 * Turns a tap into a key from what the guest's events have said so far. Observe keeps the current
 * menu's items and a stack of open key waits; KeyFor reads both without changing them, and Type
 * queues the bytes of the key KeyFor names. Events must therefore arrive in order, before the tap
 * they bear on.
 */
#include "hosts/common/tap_keys.hpp"

#include <type_traits>

#include "hosts/common/pc_keys.hpp"

namespace hosts {

namespace {

bool Inside(const events::Box& box, int x, int y) {
  // Both edges belong to the box: with x1 = 10 and x2 = 20, x = 20 still hits.
  return x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
}

// The key's name as the key tables spell it: the menus' keys are digits.
std::string_view KeyName(std::uint8_t key) {
  static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  if (key >= '0' && key <= '9') return kDigits[key - '0'];
  return {};
}

}  // namespace

void TapKeys::Observe(const events::Event& event) {
  std::visit(
      [this](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, events::ScreenShown>) {
          otherKeysGoBack_ = false;
          items_.clear();
        } else if constexpr (std::is_same_v<E, events::MenuShown>) {
          otherKeysGoBack_ = e.otherKeysGoBack;
          items_ = e.items;
        } else if constexpr (std::is_same_v<E, events::KeyWaitBegins>) {
          waits_.push_back(e.wait);
        } else if constexpr (std::is_same_v<E, events::KeyWaitEnds>) {
          // An end without a beginning is ignored, as pop_back on an empty vector is undefined.
          if (!waits_.empty()) waits_.pop_back();
        }
      },
      event);
}

std::optional<std::string_view> TapKeys::KeyFor(int x, int y) const {
  if (waits_.empty()) return std::nullopt;
  // The innermost wait decides, so a hold opened over a menu gives Space even on an item.
  if (waits_.back() == events::Wait::TicksOrKey) return "Space";
  for (const events::MenuItemPlace& item : items_) {
    if (!Inside(item.box, x, y)) continue;
    const std::string_view name = KeyName(item.key);
    if (!name.empty()) return name;
  }
  // Off every item: a sub-menu goes back, the main menu stays.
  if (!otherKeysGoBack_) return std::nullopt;
  return "Esc";
}

bool TapKeys::Type(int x, int y) const {
  const std::optional<std::string_view> key = KeyFor(x, y);
  if (!key) return false;
  const std::optional<std::vector<std::uint8_t>> bytes = ScanBytesForKey(*key);
  if (!bytes) return false;
  QueueScanBytes(*bytes);
  return true;
}

}  // namespace hosts
