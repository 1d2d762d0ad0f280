/*
 * Decides for each key or touch whether the guide keeps it or the guest gets it. One press at a
 * time is held in press_, shared by keys and touches; Tick switches the guide once that press is
 * old enough, and the release then finds out from its switched flag whether the press was a short
 * one.
 */
#include "hosts/common/guide_input.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace hosts {

namespace {

std::optional<GuideControl> ControlOf(const PcKey& key) {
  static constexpr std::pair<std::string_view, GuideControl> kControls[] = {
      {"Keypad*", GuideControl::Repeat},   {"Keypad/", GuideControl::Stop},
      {"Keypad+", GuideControl::Louder},   {"Keypad-", GuideControl::Softer},
      {"Keypad.", GuideControl::NextRate},
  };
  for (const auto& [name, control] : kControls) {
    if (key.script == name) return control;
  }
  return std::nullopt;
}

}  // namespace

GuideInput::GuideInput(AudioGuide& guide, std::vector<const PcKey*> guideKeys)
    : guide_(guide), guideKeys_(std::move(guideKeys)) {}

bool GuideInput::TakeKey(const PcKey& key, KeyAction action, KeyModifiers held,
                         pc::Nanoseconds now) {
  const bool modified = held.ctrl || held.alt || held.shift;
  // Keys are told apart by address, so key must be the same table row that guideKeys_ points to,
  // not a copy.
  if (press_ && press_->key == &key) {
    // The press held back: its repeats wait with it; its release decides.
    if (action != KeyAction::Release) return true;
    // Lets a long press count even if no Tick came while it was held: pressed at 1 s and released
    // at 3.5 s, it switches here.
    Tick(now);
    const bool shortPress = !press_->switched;
    press_.reset();
    if (shortPress) {
      for (const KeyAction a : {KeyAction::Press, KeyAction::Release}) {
        const ScanBytes bytes = ScanBytesForPcKey(key, a, held);
        QueueScanBytes({bytes.bytes.data(), bytes.count});
      }
    }
    return true;
  }
  const bool guideKey = std::find(guideKeys_.begin(), guideKeys_.end(), &key) != guideKeys_.end();
  // Only a fresh press starts a hold. A repeat without one, as when Shift+Enter was passed on and
  // Shift let go first, goes on to the guest, and so does a second guide key while another press
  // is held.
  if (guideKey && !press_ && action == KeyAction::Press && !modified) {
    press_ = Press{&key, now, false};
    return true;
  }
  if (!guide_.On() || modified) return false;
  const std::optional<GuideControl> control = ControlOf(key);
  if (!control) return false;
  // Repeats and the release are swallowed too, so that the guest never sees half a keystroke, but
  // only the press acts.
  if (action == KeyAction::Press) guide_.Control(*control);
  return true;
}

void GuideInput::TouchDown(pc::Nanoseconds now) {
  if (!press_) press_ = Press{nullptr, now, false};
}

bool GuideInput::TouchUp(pc::Nanoseconds now) {
  // A touch that began while a key was held was never recorded, so its end is no tap and leaves
  // the key's press alone.
  if (!press_ || press_->key != nullptr) return false;
  Tick(now);
  const bool shortPress = !press_->switched;
  press_.reset();
  return shortPress;
}

void GuideInput::Tick(pc::Nanoseconds now) {
  // The switched flag keeps a press that goes on being held from switching the guide back at a
  // later Tick.
  if (!press_ || press_->switched || now - press_->since < kGuideLongPress) return;
  press_->switched = true;
  guide_.Switch(!guide_.On());
}

std::optional<std::vector<const PcKey*>> GuideKeys(const std::vector<std::string>& names) {
  std::vector<const PcKey*> keys;
  const std::vector<std::string> defaults = {"KeypadEnter", "Enter"};
  for (const std::string& name : names.empty() ? defaults : names) {
    const PcKey* found = nullptr;
    for (const PcKey& key : PcKeys()) {
      if (key.script == name) found = &key;
    }
    // One unknown name refuses the whole list, rather than leaving that key out.
    if (found == nullptr) return std::nullopt;
    keys.push_back(found);
  }
  return keys;
}

}  // namespace hosts
