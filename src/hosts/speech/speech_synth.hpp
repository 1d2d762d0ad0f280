// Korean speech from text, with libespeak-ng (voice "ko") where the build has it. One
// synthesiser at a time (the library keeps global state); its caller gives it a thread of its
// own, as synthesis takes tens of milliseconds a line.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hosts::speech {

// Whether this build can speak at all.
bool BuiltIn();

class Synth {
 public:
  // Null, with why in error, when the library or its Korean voice cannot be had.
  static std::unique_ptr<Synth> Open(std::string& error);
  ~Synth();
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;

  // Mono 16-bit samples at SampleRate() of text (UTF-8) at wordsPerMinute. Returns early,
  // with what it has, once cancel is set.
  std::vector<std::int16_t> Say(std::string_view text, int wordsPerMinute,
                                const std::atomic<bool>& cancel);
  int SampleRate() const { return rate_; }

 private:
  explicit Synth(int rate) : rate_(rate) {}
  int rate_;
};

}  // namespace hosts::speech
