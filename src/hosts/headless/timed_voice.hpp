// The audio guide's voice on a virtual clock: nothing is synthesised; each utterance lasts
// as long as a voice at the guide's speed would take over it (about 150 ms a syllable at 175
// words a minute, as espeak-ng's Korean voice takes) and is told, once said or cut short, as
// a Spoken event with its start and end.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "events/events.hpp"
#include "hosts/common/audio_guide.hpp"
#include "pc/host_view.hpp"

namespace hosts {

// How long the voice takes over text at wordsPerMinute.
pc::Nanoseconds SpeakingTime(std::string_view text, int wordsPerMinute);

class TimedVoice final : public Voice {
 public:
  explicit TimedVoice(std::function<void(const events::Spoken&)> said) : said_(std::move(said)) {}

  void Say(const std::string& text) override;
  void Hush() override;
  bool Speaking() const override { return !queue_.empty(); }
  void SetRate(int wordsPerMinute) override { rate_ = wordsPerMinute; }
  void SetVolume(int /*percent*/) override {}

  // Ends the utterances whose time is up and starts the next.
  void Update(pc::Nanoseconds now);
  // When the utterance being said ends; -1 when nothing is.
  pc::Nanoseconds EndsAt() const { return queue_.empty() ? -1 : endsAt_; }

 private:
  void Start(pc::Nanoseconds at);
  void Told(pc::Nanoseconds end);

  std::function<void(const events::Spoken&)> said_;
  std::deque<std::string> queue_;  // the front is being said
  pc::Nanoseconds startedAt_ = 0;
  pc::Nanoseconds endsAt_ = 0;
  int rate_ = kGuideRates[kGuideDefaultRate];
};

}  // namespace hosts
