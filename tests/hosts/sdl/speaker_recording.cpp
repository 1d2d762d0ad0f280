/*
 * Reads a recording as 16-bit samples in the machine's own byte order, and splits samples into
 * runs without a zero, each measured for start, length and frequency.
 */
#include "speaker_recording.hpp"

#include <cstring>

#include "child_process.hpp"

namespace host_test {

std::vector<Tone> TonesIn(const std::vector<std::int16_t>& samples, int rate) {
  std::vector<Tone> tones;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    Tone tone;
    tone.start = i;
    std::size_t firstEdge = 0, lastEdge = 0, edges = 0;
    for (; i < samples.size() && samples[i] != 0; ++i) {
      if (i > tone.start && samples[i - 1] < 0 && samples[i] > 0) {
        if (edges++ == 0) firstEdge = i;
        lastEdge = i;
      }
    }
    tone.length = i - tone.start;
    // The first and last of n edges lie n - 1 periods apart: 11 edges over 1000 samples at 44100
    // Hz give 441 Hz. With fewer than two edges hz stays 0.
    if (edges >= 2) tone.hz = (edges - 1) * static_cast<double>(rate) / (lastEdge - firstEdge);
    tones.push_back(tone);
  }
  return tones;
}

std::vector<std::int16_t> RecordedSamples(const std::string& path) {
  const std::string raw = ReadFile(path);
  std::vector<std::int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  return samples;
}

}  // namespace host_test
