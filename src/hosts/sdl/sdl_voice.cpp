/*
 * Turns queued texts into speaker samples on one worker thread. Say appends a text under lock_ and
 * wakes Run, which synthesises one text at a time with the lock released, resamples it and hands
 * it to the speaker's queue. Hush raises generation_, which makes Run drop the samples of a text
 * it was still working on.
 */
#include "hosts/sdl/sdl_voice.hpp"

#include "hosts/sdl/sdl_speaker.hpp"

namespace hosts::sdl {

// 441 samples at 22050 Hz become 960 at 48000 Hz; output 1 reads at position 0.459, between
// samples 0 and 1.
std::vector<std::int16_t> Resampled(const std::vector<std::int16_t>& samples, int from, int to) {
  if (samples.empty() || from <= 0 || to <= 0) return {};
  const std::size_t count = samples.size() * static_cast<std::size_t>(to) / from;
  std::vector<std::int16_t> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * from / to;
    const auto left = static_cast<std::size_t>(at);
    // The last sample has no right neighbour and is blended with itself.
    const std::size_t right = std::min(left + 1, samples.size() - 1);
    const double fraction = at - static_cast<double>(left);
    out[i] = static_cast<std::int16_t>(samples[left] * (1 - fraction) + samples[right] * fraction);
  }
  return out;
}

std::unique_ptr<SdlVoice> SdlVoice::Open(std::string& error) {
  std::unique_ptr<speech::Synth> synth = speech::Synth::Open(error);
  if (!synth) return nullptr;
  return std::unique_ptr<SdlVoice>(new SdlVoice(std::move(synth)));
}

// thread_ is declared last, so Run starts only once the members it uses are initialised.
SdlVoice::SdlVoice(std::unique_ptr<speech::Synth> synth)
    : synth_(std::move(synth)), thread_([this] { Run(); }) {}

SdlVoice::~SdlVoice() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    ending_ = true;
    cancel_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SdlVoice::Say(const std::string& text) {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    texts_.push_back(text);
  }
  wake_.notify_one();
}

void SdlVoice::Hush() {
  const std::lock_guard<std::mutex> guard(lock_);
  texts_.clear();
  ++generation_;
  cancel_ = true;
  ClearSpeech();
}

bool SdlVoice::Speaking() const {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    if (!texts_.empty()) return true;
  }
  return synthesising_ || SpeechQueued() > 0;
}

void SdlVoice::SetVolume(int percent) {
  SetSpeechVolume(percent);
}

void SdlVoice::Run() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] { return ending_ || !texts_.empty(); });
    if (ending_) return;
    const std::string text = std::move(texts_.front());
    texts_.pop_front();
    const unsigned generation = generation_;
    // Cleared under the lock, so an earlier Hush does not cancel this text but a later one does.
    cancel_ = false;
    // Set before the lock is released and cleared only after the samples are queued, so Speaking
    // sees no gap.
    synthesising_ = true;
    guard.unlock();
    const std::vector<std::int16_t> samples =
        Resampled(synth_->Say(text, rate_, cancel_), synth_->SampleRate(), kSpeakerRate);
    guard.lock();
    // Queued under the lock, so that a Hush either comes before and drops it, or after and
    // clears it from the stream.
    if (generation == generation_) QueueSpeech(samples);
    synthesising_ = false;
  }
}

}  // namespace hosts::sdl
