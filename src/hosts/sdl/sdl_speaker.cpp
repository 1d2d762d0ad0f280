#include "hosts/sdl/sdl_speaker.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace hosts::sdl {

namespace {

using Clock = std::chrono::steady_clock;

// Audio produced may run this far ahead of the wall clock. A device with a clock of its own
// never asks for that much; one without (SDL's disk writer) is held to real time by it, so
// that what it records lasts as long as it sounded.
constexpr std::chrono::milliseconds kMaxLead{100};

SDL_AudioDeviceID device = 0;
std::atomic<unsigned> toneHz{0};
// Used by the audio thread only.
std::uint32_t phase = 0;
Clock::time_point producedUntil{};

void Fill(void* /*user*/, Uint8* stream, int length) {
  const int count = length / static_cast<int>(sizeof(std::int16_t));
  const Clock::time_point now = Clock::now();
  if (producedUntil < now) {
    producedUntil = now;  // a late device does not get the lost time replayed
  } else if (producedUntil > now + kMaxLead) {
    std::this_thread::sleep_for(producedUntil - now - kMaxLead);
  }
  producedUntil +=
      std::chrono::nanoseconds(static_cast<std::int64_t>(count) * 1'000'000'000 / kSpeakerRate);
  phase = SquareWave(toneHz.load(std::memory_order_relaxed), phase,
                     reinterpret_cast<std::int16_t*>(stream), count);
}

// While the sound libraries that SDL tries are looked for, what they write on standard error
// (ALSA's eight lines when there is no card) goes nowhere: the kiosk says it in one line.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() { End(); }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

  void End() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

 private:
  int saved_ = -1;
};

}  // namespace

std::uint32_t SquareWave(unsigned hz, std::uint32_t wavePhase, std::int16_t* samples, int count) {
  if (hz == 0 || hz >= static_cast<unsigned>(kSpeakerRate) / 2) {
    for (int i = 0; i < count; ++i) samples[i] = 0;
    return 0;
  }
  const std::uint32_t step =
      static_cast<std::uint32_t>((static_cast<std::uint64_t>(hz) << 32) / kSpeakerRate);
  for (int i = 0; i < count; ++i) {
    samples[i] = wavePhase < 0x80000000u ? kSpeakerAmplitude : -kSpeakerAmplitude;
    wavePhase += step;
  }
  return wavePhase;
}

bool OpenSpeaker() {
  phase = 0;
  producedUntil = Clock::time_point{};
  QuietStandardError quiet;
  // Its own subsystem: a failing sound device must not take the display down with it.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.End();
    std::fprintf(stderr, "kiosk: no sound (%s); running silent\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSpeakerRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kSpeakerBufferSamples;
  wanted.callback = Fill;
  SDL_AudioSpec granted{};
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, 0);
  quiet.End();
  if (device == 0) {
    std::fprintf(stderr, "kiosk: no sound device (%s); running silent\n", SDL_GetError());
    // Quitting waits up to 100 ms for ALSA's device watcher (it sleeps in such steps), but a
    // watcher left running wakes ten times a second for as long as the kiosk runs.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseSpeaker() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  toneHz = 0;
}

void SetSpeakerTone(unsigned hz) {
  toneHz.store(hz, std::memory_order_relaxed);
}

}  // namespace hosts::sdl
