/*
 * Speaks each utterance through the synthesiser and saves the samples as a numbered WAV file. Open
 * yields an object only once both the synthesiser and the directory are there, so Write can rely
 * on them. Write returns after synthesis and file output are done.
 */
#include "app/tour_speech_wav.hpp"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "hosts/common/audio_guide.hpp"

namespace tour {

namespace {

// Low byte first, whatever the machine's own order: 22050 (5622h) becomes 22 56 00 00.
void Put32(std::ofstream& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>(value >> (8 * i)));
}
void Put16(std::ofstream& out, std::uint16_t value) {
  out.put(static_cast<char>(value));
  out.put(static_cast<char>(value >> 8));
}

// RIFF WAVE, PCM, 16-bit mono.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The size counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
  // chunk's header, then the samples.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (const std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  // A failed open or put leaves the stream in a failed state, so this one test covers them all.
  return static_cast<bool>(out.flush());
}

}  // namespace

std::unique_ptr<SpeechWav> SpeechWav::Open(const std::string& dir, std::string& error) {
  std::unique_ptr<hosts::speech::Synth> synth = hosts::speech::Synth::Open(error);
  if (!synth) return nullptr;
  std::error_code made;
  std::filesystem::create_directories(dir, made);
  if (made) {
    error = "cannot make " + dir + ": " + made.message();
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<SpeechWav>(new SpeechWav(dir, std::move(synth)));
}

bool SpeechWav::Write(const events::Spoken& spoken) {
  const std::atomic<bool> never{false};
  const std::vector<std::int16_t> samples =
      synth_->Say(spoken.text, hosts::kGuideRates[hosts::kGuideDefaultRate], never);
  char name[32];
  // The number advances even if the write fails, so later files keep their place in the order of
  // speech.
  std::snprintf(name, sizeof name, "/%03d.wav", ++written_);
  return WriteWav(dir_ + name, samples, synth_->SampleRate());
}

}  // namespace tour
