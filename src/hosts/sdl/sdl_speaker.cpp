#include "hosts/sdl/sdl_speaker.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace hosts::sdl {

namespace {

using Clock = std::chrono::steady_clock;

// Audio produced may run this far ahead of the wall clock. A device with a clock of its own
// never asks for that much; one without (SDL's disk writer) is held to real time by it, so
// that what it records lasts as long as it sounded.
constexpr std::chrono::milliseconds kMaxLead{100};
// A device just opened may take this much at once before the lead holds it back: a real
// device's first periods, without its thread sleeping; a device without a clock does not get
// the whole lead filled with the sound it was opened for.
constexpr std::chrono::milliseconds kOpeningBurst{10};

SDL_AudioDeviceID device = 0;
// The subsystem is up and a device was opened once; read by the synthesis thread too.
std::atomic<bool> available{false};
std::atomic<unsigned> toneHz{0};
std::atomic<int> speechVolume{100};
std::atomic<std::uint64_t> soundSamples{0};
// The emulation thread's: when the speaker was last seen sounding, and whether it sounded
// since KeepSpeaker last looked.
pc::Nanoseconds lastSound = 0;
bool soundSince = true;

std::mutex speechLock;
std::deque<std::int16_t> speech;  // under speechLock
std::atomic<std::size_t> speechQueued{0};

// Used by the audio thread only.
std::uint32_t phase = 0;
Clock::time_point producedUntil{};

// The speech samples queued, added to the tone's, at the guide's volume.
void MixSpeech(std::int16_t* samples, int count) {
  if (speechQueued.load(std::memory_order_relaxed) == 0) return;
  const int volume = speechVolume.load(std::memory_order_relaxed);
  const std::lock_guard<std::mutex> lock(speechLock);
  const int n = static_cast<int>(std::min<std::size_t>(speech.size(), count));
  for (int i = 0; i < n; ++i) {
    const int mixed = samples[i] + speech[static_cast<std::size_t>(i)] * volume / 100;
    samples[i] = static_cast<std::int16_t>(std::clamp(mixed, -32768, 32767));
  }
  speech.erase(speech.begin(), speech.begin() + n);
  speechQueued.store(speech.size(), std::memory_order_relaxed);
}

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
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  phase = SquareWave(toneHz.load(std::memory_order_relaxed), phase, samples, count);
  MixSpeech(samples, count);
  if (std::any_of(samples, samples + count, [](std::int16_t s) { return s != 0; })) {
    soundSamples.fetch_add(static_cast<std::uint64_t>(count), std::memory_order_relaxed);
  }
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

pc::Nanoseconds WallNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

bool OpenDevice() {
  phase = 0;
  producedUntil = Clock::now() + kMaxLead - kOpeningBurst;
  SDL_AudioSpec wanted{};
  wanted.freq = kSpeakerRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kSpeakerBufferSamples;
  wanted.callback = Fill;
  SDL_AudioSpec granted{};
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, 0);
  if (device == 0) return false;
  SDL_PauseAudioDevice(device, 0);
  soundSince = true;
  return true;
}

void CloseDevice() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);  // waits for its thread to end
  device = 0;
}

// Opens the device for a sound, where there is one; a device that went away stays closed.
void Wake() {
  soundSince = true;  // sounding now: the idle time counts from the next look
  if (!available || device != 0) return;
  QuietStandardError quiet;
  if (!OpenDevice()) {
    quiet.End();
    std::fprintf(stderr, "kiosk: the sound device cannot be opened again (%s)\n", SDL_GetError());
    available = false;
  }
}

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
  QuietStandardError quiet;
  // Its own subsystem: a failing sound device must not take the display down with it.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.End();
    std::fprintf(stderr, "kiosk: no sound (%s); running silent\n", SDL_GetError());
    return false;
  }
  const bool opened = OpenDevice();
  quiet.End();
  if (!opened) {
    std::fprintf(stderr, "kiosk: no sound device (%s); running silent\n", SDL_GetError());
    // Quitting waits up to 100 ms for ALSA's device watcher (it sleeps in such steps), but a
    // watcher left running wakes ten times a second for as long as the kiosk runs.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  available = true;
  return true;
}

void CloseSpeaker() {
  if (available) {
    CloseDevice();
    available = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  toneHz = 0;
  ClearSpeech();
}

void SetSpeakerTone(unsigned hz) {
  toneHz.store(hz, std::memory_order_relaxed);
  if (hz != 0) Wake();
}

void QueueSpeech(std::span<const std::int16_t> samples) {
  if (!available) return;  // nothing would ever play it, and the guide would wait for it
  const std::lock_guard<std::mutex> lock(speechLock);
  speech.insert(speech.end(), samples.begin(), samples.end());
  speechQueued.store(speech.size(), std::memory_order_relaxed);
}

void ClearSpeech() {
  const std::lock_guard<std::mutex> lock(speechLock);
  speech.clear();
  speechQueued.store(0, std::memory_order_relaxed);
}

std::size_t SpeechQueued() {
  return speechQueued.load(std::memory_order_relaxed);
}

void SetSpeechVolume(int percent) {
  speechVolume.store(std::clamp(percent, 0, 100), std::memory_order_relaxed);
}

void KeepSpeaker() {
  const pc::Nanoseconds now = WallNow();
  if (toneHz.load(std::memory_order_relaxed) != 0 || SpeechQueued() > 0) Wake();
  if (soundSince) {
    lastSound = now;
    soundSince = false;
  }
  if (device != 0 && now - lastSound >= kSpeakerIdleClose) CloseDevice();
}

bool SpeakerDeviceOpen() {
  return device != 0;
}

std::uint64_t SpeakerSoundSamples() {
  return soundSamples.load(std::memory_order_relaxed);
}

}  // namespace hosts::sdl
