#include "hosts/speech/speech_synth.hpp"

#if KIOSK_HAVE_ESPEAK
#include <espeak-ng/espeak_ng.h>

#include <clocale>
#endif

namespace hosts::speech {

#if KIOSK_HAVE_ESPEAK

namespace {

// What one Say collects; the library calls back on the caller's thread (synchronous mode).
struct Collect {
  std::vector<std::int16_t>* samples = nullptr;
  const std::atomic<bool>* cancel = nullptr;
};
Collect collect;

int OnSamples(short* wave, int count, espeak_EVENT* /*events*/) {
  if (wave != nullptr && count > 0)
    collect.samples->insert(collect.samples->end(), wave, wave + count);
  return collect.cancel->load(std::memory_order_relaxed) ? 1 : 0;  // 1 stops the synthesis
}

bool opened = false;

}  // namespace

bool BuiltIn() {
  return true;
}

std::unique_ptr<Synth> Synth::Open(std::string& error) {
  if (opened) {
    error = "the synthesiser is already in use";
    return nullptr;
  }
  // The library sets the process's character locale to UTF-8 for itself, which changes how
  // SDL names the window to the X server; the process keeps its own, and Say gives the
  // library UTF-8 on its thread alone.
  const std::string locale = std::setlocale(LC_CTYPE, nullptr);
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  std::setlocale(LC_CTYPE, locale.c_str());
  if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
  if (status == ENS_OK) status = espeak_ng_SetVoiceByName("ko");
  if (status != ENS_OK) {
    char message[256];
    espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
    error = std::string("espeak-ng: ") + message;
    espeak_ng_ClearErrorContext(&context);
    espeak_ng_Terminate();
    return nullptr;
  }
  espeak_SetSynthCallback(OnSamples);
  opened = true;
  return std::unique_ptr<Synth>(new Synth(espeak_ng_GetSampleRate()));
}

Synth::~Synth() {
  espeak_ng_Terminate();
  opened = false;
}

std::vector<std::int16_t> Synth::Say(std::string_view text, int wordsPerMinute,
                                     const std::atomic<bool>& cancel) {
  std::vector<std::int16_t> samples;
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  const locale_t before = utf8 != nullptr ? uselocale(utf8) : nullptr;
  collect = {&samples, &cancel};
  espeak_ng_SetParameter(espeakRATE, wordsPerMinute, 0);
  const std::string terminated(text);
  espeak_ng_Synthesize(terminated.c_str(), terminated.size() + 1, 0, POS_CHARACTER, 0,
                       espeakCHARS_UTF8, nullptr, nullptr);
  espeak_ng_Synchronize();
  collect = {};
  if (utf8 != nullptr) {
    uselocale(before);
    freelocale(utf8);
  }
  return samples;
}

#else

bool BuiltIn() {
  return false;
}

std::unique_ptr<Synth> Synth::Open(std::string& error) {
  error = "speech is not built in (built without libespeak-ng)";
  return nullptr;
}

Synth::~Synth() = default;

std::vector<std::int16_t> Synth::Say(std::string_view, int, const std::atomic<bool>&) {
  return {};
}

#endif

}  // namespace hosts::speech
