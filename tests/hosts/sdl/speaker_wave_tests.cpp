// The speaker's square wave: its frequency, its level and its phase carried from one buffer
// to the next.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/sdl/sdl_speaker.hpp"

namespace {

using hosts::sdl::kSpeakerAmplitude;
using hosts::sdl::kSpeakerRate;
using hosts::sdl::SquareWave;

// Rising edges over the samples, as the frequency they give.
double MeasuredHz(const std::vector<std::int16_t>& samples) {
  int first = -1, last = -1, edges = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // A rise counts only where a negative sample is directly followed by a positive one, so a zero
    // between them would hide it.
    if (samples[i - 1] < 0 && samples[i] > 0) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
      ++edges;
    }
  }
  if (edges < 2) return 0;
  return (edges - 1) * static_cast<double>(kSpeakerRate) / (last - first);
}

TEST(SpeakerWaveTest, TheWaveHasTheRequestedFrequencyWhenFilledInSmallBuffers) {
  for (const unsigned hz : {440u, 1000u, 3000u, 5000u, 7919u}) {
    std::vector<std::int16_t> samples(kSpeakerRate);  // one second
    std::uint32_t phase = 0;
    for (std::size_t at = 0; at < samples.size(); at += hosts::sdl::kSpeakerBufferSamples) {
      // The last buffer may be shorter than the rest; the minimum keeps SquareWave from being told
      // to write past the vector's end.
      const int count = static_cast<int>(
          std::min<std::size_t>(hosts::sdl::kSpeakerBufferSamples, samples.size() - at));
      // The phase returned goes into the next call. Starting each buffer at 0 would cut the wave
      // at every join and move the edges that MeasuredHz counts.
      phase = SquareWave(hz, phase, samples.data() + at, count);
    }
    EXPECT_NEAR(MeasuredHz(samples), hz, hz * 0.001) << hz << " Hz";
    for (const std::int16_t s : samples) {
      ASSERT_TRUE(s == kSpeakerAmplitude || s == -kSpeakerAmplitude) << hz << " Hz: " << s;
    }
  }
}

TEST(SpeakerWaveTest, SilenceAndInaudibleFrequenciesGiveZeroes) {
  for (const unsigned hz : {0u, static_cast<unsigned>(kSpeakerRate / 2), 1'193'182u}) {
    // The samples start as 123, so the zeroes counted below must have been written by the call.
    // Likewise the phase passed in is not zero, so the 0 returned is a reset.
    std::vector<std::int16_t> samples(512, 123);
    EXPECT_EQ(SquareWave(hz, 0x12345678, samples.data(), 512), 0u) << hz;
    EXPECT_EQ(std::count(samples.begin(), samples.end(), 0), 512) << hz << " Hz";
  }
}

}  // namespace
