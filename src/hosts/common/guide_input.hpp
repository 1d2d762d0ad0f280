// A host's keys and touches on their way to the guest, for the audio guide. A press of one of
// the guide's keys without Ctrl, Alt or Shift (keypad Enter and Enter unless the operator
// chooses others), or a touch, is held back until it ends: one that lasts two seconds switches the
// guide on or off and is not passed on; a shorter one is passed on as it was (the key's press and
// release, the tap), at its release. While the guide is on, the keypad's * / + - . are its controls
// (repeat, stop, louder, softer, next speed) and do not reach the guest. Every other key passes
// untouched.
#pragma once

#include <optional>
#include <vector>

#include "hosts/common/audio_guide.hpp"
#include "hosts/common/pc_keys.hpp"
#include "pc/host_view.hpp"

namespace hosts {

inline constexpr pc::Nanoseconds kGuideLongPress = 2'000'000'000;

class GuideInput {
 public:
  // guideKeys: the keys whose long press switches the guide (table rows).
  GuideInput(AudioGuide& guide, std::vector<const PcKey*> guideKeys);

  // True when the key event is the guide's (the host sends nothing for it); a short press
  // of a guide key is queued for the guest here, at its release.
  bool TakeKey(const PcKey& key, KeyAction action, KeyModifiers held, pc::Nanoseconds now);

  // A touch starts; and ends: true when it was short, and the host types it as a tap.
  void TouchDown(pc::Nanoseconds now);
  bool TouchUp(pc::Nanoseconds now);

  // Switches the guide once a press has lasted long enough, while it is still held.
  void Tick(pc::Nanoseconds now);
  // A press is held that has not yet switched the guide: Tick is due while it lasts.
  bool Pressing() const { return press_.has_value() && !press_->switched; }

 private:
  struct Press {
    const PcKey* key = nullptr;  // null for a touch
    pc::Nanoseconds since = 0;
    bool switched = false;
  };

  AudioGuide& guide_;
  std::vector<const PcKey*> guideKeys_;
  std::optional<Press> press_;
};

// The guide's keys by script name ("KeypadEnter", "Enter", ...); the default when names is
// empty; none for a name the table has not.
std::optional<std::vector<const PcKey*>> GuideKeys(const std::vector<std::string>& names);

}  // namespace hosts
