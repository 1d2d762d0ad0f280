// The audio guide's voice in the browser: the page's speech synthesis (kiosk_voice.js), in
// Korean. Where the browser has no Korean voice the page says so once on its operator line
// and the voice counts as silent, so that the guide holds no wait for speech nobody hears.
#pragma once

#include <string>

#include "hosts/common/audio_guide.hpp"

namespace hosts::web {

class WebVoice final : public Voice {
 public:
  void Say(const std::string& text) override;
  void Hush() override;
  bool Speaking() const override;
  void SetRate(int wordsPerMinute) override;
  void SetVolume(int percent) override;
};

}  // namespace hosts::web
