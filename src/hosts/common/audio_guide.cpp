#include "hosts/common/audio_guide.hpp"

#include <type_traits>
#include <utility>

namespace hosts {

std::string SpokenText(std::string_view text) {
  std::string out;
  bool space = false;
  for (const char c : text) {
    if (c == ' ') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

AudioGuide::AudioGuide(GuideTexts texts, Voice& voice) : texts_(std::move(texts)), voice_(voice) {
  voice_.SetRate(kGuideRates[rate_]);
  voice_.SetVolume(kGuideVolumes[volume_]);
}

void AudioGuide::Add(std::string_view text) {
  std::string spoken = SpokenText(text);
  if (spoken.empty()) return;
  if (on_) voice_.Say(spoken);
  script_.push_back(std::move(spoken));
}

void AudioGuide::Observe(const events::Event& event) {
  std::visit(
      [this](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, events::ScreenShown>) {
          voice_.Hush();
          script_.clear();
          page_ = true;  // until the screen shows its menu: the booth's texts name screens freely
          notice_ = false;
          prompted_ = false;
        } else if constexpr (std::is_same_v<E, events::TextLineDrawn>) {
          if (e.blink != 0) return;
          // The words the line was drawn from (the booth's texts when a file gave them), else
          // its record decoded.
          if (e.record < 0) {
            if (notice_) Add(e.words.empty() ? texts_.notice : e.words);
          } else if (!e.words.empty()) {
            Add(e.words);
          } else if (static_cast<std::size_t>(e.record) < texts_.records.size()) {
            Add(texts_.records[static_cast<std::size_t>(e.record)]);
          }
        } else if constexpr (std::is_same_v<E, events::PromptDrawn>) {
          prompted_ = true;  // said once the screen's lines are, when its wait begins
          prompt_ = e.words;
        } else if constexpr (std::is_same_v<E, events::MenuShown>) {
          page_ = false;
          if (prompted_) Add(prompt_.empty() ? texts_.menuPrompt : prompt_);
          if (e.otherKeysGoBack) Add(guide_phrases::kOtherKeysGoBack);
          prompted_ = false;
        } else if constexpr (std::is_same_v<E, events::KeyWaitBegins>) {
          if (e.wait == events::Wait::TicksOrKey && page_ && prompted_) {
            Add(prompt_.empty() ? texts_.pageEnd : prompt_);
          }
          prompted_ = false;
        } else if constexpr (std::is_same_v<E, events::NoticeShown>) {
          // The notice is said at once, over whatever the menu was saying.
          voice_.Hush();
          notice_ = true;
        } else if constexpr (std::is_same_v<E, events::NoticeCleared>) {
          notice_ = false;
        }
      },
      event);
}

bool AudioGuide::Switch(bool on) {
  if (on == on_) return false;
  on_ = on;
  voice_.Hush();
  voice_.Say(std::string(on ? guide_phrases::kOn : guide_phrases::kOff));
  if (on) {
    for (const std::string& line : script_) voice_.Say(line);
  }
  if (onSwitch) onSwitch(events::GuideSwitched{on});
  return true;
}

void AudioGuide::Control(GuideControl control) {
  if (!on_) return;
  switch (control) {
    case GuideControl::Repeat:
      voice_.Hush();
      for (const std::string& line : script_) voice_.Say(line);
      break;
    case GuideControl::Stop:
      voice_.Hush();
      break;
    case GuideControl::NextRate:
      rate_ = (rate_ + 1) % static_cast<int>(std::size(kGuideRates));
      voice_.SetRate(kGuideRates[rate_]);
      break;
    case GuideControl::Softer:
    case GuideControl::Louder: {
      const int last = static_cast<int>(std::size(kGuideVolumes)) - 1;
      volume_ = control == GuideControl::Louder ? (volume_ < last ? volume_ + 1 : last)
                                                : (volume_ > 0 ? volume_ - 1 : 0);
      voice_.SetVolume(kGuideVolumes[volume_]);
      break;
    }
  }
}

}  // namespace hosts
