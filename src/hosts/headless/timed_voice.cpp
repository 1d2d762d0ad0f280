/*
 * Times queued utterances on the virtual clock. Say starts one at once only when the queue was
 * empty; Update and Hush report the front with its start and end, then drop it.
 */
#include "hosts/headless/timed_voice.hpp"

namespace hosts {

namespace {

constexpr pc::Nanoseconds kMillisecond = 1'000'000;
constexpr pc::Nanoseconds kPerSyllable = 150 * kMillisecond;  // at 175 words a minute
constexpr pc::Nanoseconds kPerOther = 80 * kMillisecond;      // a digit, a sign
constexpr pc::Nanoseconds kPause = 200 * kMillisecond;        // before the next utterance

}  // namespace

pc::Nanoseconds SpeakingTime(std::string_view text, int wordsPerMinute) {
  pc::Nanoseconds time = kPause;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80 || byte == ' ') continue;  // continuation bytes, spaces
    // Lead bytes from 0xE0 count as a syllable: two Hangul ones take 200 + 2 * 150 = 500 ms at
    // rate 175, 250 ms at 350.
    time += byte >= 0xE0 ? kPerSyllable : kPerOther;
  }
  return time * 175 / (wordsPerMinute > 0 ? wordsPerMinute : 175);
}

void TimedVoice::Start(pc::Nanoseconds at) {
  startedAt_ = at;
  endsAt_ = at + SpeakingTime(queue_.front(), rate_);
}

void TimedVoice::Told(pc::Nanoseconds end) {
  said_(events::Spoken{queue_.front(), startedAt_ / kMillisecond, end / kMillisecond});
  queue_.pop_front();
}

void TimedVoice::Say(const std::string& text) {
  queue_.push_back(text);
  if (queue_.size() == 1) Start(pc::Now());
}

void TimedVoice::Hush() {
  if (queue_.empty()) return;
  const pc::Nanoseconds now = pc::Now();
  Told(now < endsAt_ ? now : endsAt_);
  // Those still waiting never began, so they go unreported.
  queue_.clear();
}

void TimedVoice::Update(pc::Nanoseconds now) {
  while (!queue_.empty() && now >= endsAt_) {
    // Start overwrites endsAt_; the next utterance begins at the old end, not at now, so a late
    // Update adds no gap.
    const pc::Nanoseconds end = endsAt_;
    Told(end);
    if (!queue_.empty()) Start(end);
  }
}

}  // namespace hosts
