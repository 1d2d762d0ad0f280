// kiosk-tour --guide-wav DIR: each utterance of the guide synthesised by libespeak-ng into a
// WAV file of its own (001.wav, 002.wav, ... in the order they were said), for a person to
// listen to what the guide says; the tour's virtual clock does not wait for it.
#pragma once

#include <memory>
#include <string>

#include "events/events.hpp"
#include "hosts/speech/speech_synth.hpp"

namespace tour {

class SpeechWav {
 public:
  // Null, with why in error, without a synthesiser or when dir cannot be made.
  static std::unique_ptr<SpeechWav> Open(const std::string& dir, std::string& error);

  // False when the file cannot be written.
  bool Write(const events::Spoken& spoken);

 private:
  SpeechWav(std::string dir, std::unique_ptr<hosts::speech::Synth> synth)
      : dir_(std::move(dir)), synth_(std::move(synth)) {}

  std::string dir_;
  std::unique_ptr<hosts::speech::Synth> synth_;
  int written_ = 0;
};

}  // namespace tour
