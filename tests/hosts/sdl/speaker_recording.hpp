// What SDL's disk audio driver recorded of the speaker: the stretches of sound in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host_test {

// A stretch of sound: where it starts and how long it lasts, in samples, and its frequency
// from the rising edges of the square wave.
struct Tone {
  std::size_t start = 0;
  std::size_t length = 0;
  double hz = 0;
};

std::vector<Tone> TonesIn(const std::vector<std::int16_t>& samples, int rate);

// The signed 16-bit samples of a recording.
std::vector<std::int16_t> RecordedSamples(const std::string& path);

}  // namespace host_test
