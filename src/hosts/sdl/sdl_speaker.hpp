// The PC speaker and the audio guide's speech through SDL audio, mixed in one stream: a square
// wave at the requested frequency plus the speech samples queued, silence otherwise. The
// device is closed while nothing sounds (SDL's audio thread writes silence every period as
// long as a device is open, paused or not) and opened again for a tone or for speech. Without
// a sound device the kiosk simply runs silent.
#pragma once

#include <cstdint>
#include <span>

#include "pc/host_view.hpp"

namespace hosts::sdl {

// The output asked of SDL: signed 16-bit mono at this rate (a driver without hardware, such
// as SDL's disk writer, grants exactly this).
inline constexpr int kSpeakerRate = 48000;
inline constexpr int kSpeakerBufferSamples = 256;
inline constexpr std::int16_t kSpeakerAmplitude = 6000;
// How long the device stays open after the last sound, so that the end of a tone or a word
// still in the device's buffers is played and tones close together share one opening.
inline constexpr pc::Nanoseconds kSpeakerIdleClose = 1'000'000'000;

// Starts the audio subsystem and opens the device once, to learn whether there is one. False
// (after a note on standard error) when there is none (the subsystem is then quit again);
// the speaker functions then do nothing. CloseSpeaker ends both.
bool OpenSpeaker();
void CloseSpeaker();

// A square wave at hz from now on; 0 is silence. A tone set before OpenSpeaker sounds once
// the device is open; one set while it is closed opens it.
void SetSpeakerTone(unsigned hz);

// Speech samples (mono, kSpeakerRate) to be played after those queued, at volume percent;
// from any thread; dropped without a sound device. ClearSpeech drops what is queued;
// SpeechQueued counts what is left.
void QueueSpeech(std::span<const std::int16_t> samples);
void ClearSpeech();
std::size_t SpeechQueued();
void SetSpeechVolume(int percent);

// From the emulation thread, often: opens the device for queued speech, closes it once
// nothing has sounded for kSpeakerIdleClose.
void KeepSpeaker();

// Whether the device is open now, and the samples of sound (not silence) it has played.
bool SpeakerDeviceOpen();
std::uint64_t SpeakerSoundSamples();

// Fills count samples of the wave for tone hz, going on from phase (a fraction of a period
// in 1/2^32 units), and returns the phase after them.
std::uint32_t SquareWave(unsigned hz, std::uint32_t phase, std::int16_t* samples, int count);

}  // namespace hosts::sdl
