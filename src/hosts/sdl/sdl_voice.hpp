// The audio guide's voice on the SDL host: each utterance synthesised by libespeak-ng on a
// thread of its own (never the emulation's), at the speaker's rate, into the speaker's own
// stream (sdl_speaker.hpp), where it is mixed with the tones.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hosts/common/audio_guide.hpp"
#include "hosts/speech/speech_synth.hpp"

namespace hosts::sdl {

class SdlVoice final : public Voice {
 public:
  // Null, with why in error, when there is no synthesiser.
  static std::unique_ptr<SdlVoice> Open(std::string& error);
  ~SdlVoice() override;

  void Say(const std::string& text) override;
  void Hush() override;
  bool Speaking() const override;
  void SetRate(int wordsPerMinute) override { rate_ = wordsPerMinute; }
  void SetVolume(int percent) override;

 private:
  explicit SdlVoice(std::unique_ptr<speech::Synth> synth);
  void Run();

  std::unique_ptr<speech::Synth> synth_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::string> texts_;  // under lock_
  bool ending_ = false;            // under lock_
  unsigned generation_ = 0;        // under lock_: a Hush makes what is synthesised stale
  std::atomic<bool> synthesising_{false};
  std::atomic<bool> cancel_{false};
  std::atomic<int> rate_{kGuideRates[kGuideDefaultRate]};
  std::thread thread_;
};

// Samples at from Hz to to Hz, by linear interpolation (speech only: no filter is needed for
// a voice going up in rate).
std::vector<std::int16_t> Resampled(const std::vector<std::int16_t>& samples, int from, int to);

}  // namespace hosts::sdl
