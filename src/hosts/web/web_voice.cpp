/*
 * Passes each call of the guide's voice straight to the page's script through an EM_JS function.
 * The class keeps no state of its own, so whether speech is under way is asked of the page each
 * time.
 */
#include "hosts/web/web_voice.hpp"

#include <emscripten.h>

// clang-format off
EM_JS(void, kiosk_voice_say, (const char* text), {
  Module.kioskVoice.say(UTF8ToString(text));
});
EM_JS(void, kiosk_voice_hush, (), {
  Module.kioskVoice.hush();
});
EM_JS(int, kiosk_voice_speaking, (), {
  return Module.kioskVoice.speaking() ? 1 : 0;
});
EM_JS(void, kiosk_voice_rate, (int wordsPerMinute), {
  Module.kioskVoice.setRate(wordsPerMinute);
});
EM_JS(void, kiosk_voice_volume, (int percent), {
  Module.kioskVoice.setVolume(percent);
});
// clang-format on

namespace hosts::web {

void WebVoice::Say(const std::string& text) {
  // UTF8ToString builds a JavaScript string during the call, so the page never holds a pointer
  // into text.
  kiosk_voice_say(text.c_str());
}

void WebVoice::Hush() {
  kiosk_voice_hush();
}

bool WebVoice::Speaking() const {
  return kiosk_voice_speaking() != 0;
}

void WebVoice::SetRate(int wordsPerMinute) {
  kiosk_voice_rate(wordsPerMinute);
}

void WebVoice::SetVolume(int percent) {
  kiosk_voice_volume(percent);
}

}  // namespace hosts::web
