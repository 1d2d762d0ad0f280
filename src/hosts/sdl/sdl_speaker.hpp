// The PC speaker through SDL audio: a square wave at the requested frequency, silence
// otherwise. Without a sound device the kiosk simply runs silent.
#pragma once

#include <cstdint>

namespace hosts::sdl {

// The output asked of SDL: signed 16-bit mono at this rate (a driver without hardware, such
// as SDL's disk writer, grants exactly this).
inline constexpr int kSpeakerRate = 48000;
inline constexpr int kSpeakerBufferSamples = 256;
inline constexpr std::int16_t kSpeakerAmplitude = 6000;

// Starts the audio subsystem and the device. False (after a note on standard error) when
// there is none (the subsystem is then quit again); the speaker functions then do nothing.
// CloseSpeaker ends both.
bool OpenSpeaker();
void CloseSpeaker();

// A square wave at hz from now on; 0 is silence. A tone set before OpenSpeaker sounds once
// the device is open.
void SetSpeakerTone(unsigned hz);

// Fills count samples of the wave for tone hz, going on from phase (a fraction of a period
// in 1/2^32 units), and returns the phase after them.
std::uint32_t SquareWave(unsigned hz, std::uint32_t phase, std::int16_t* samples, int count);

}  // namespace hosts::sdl
