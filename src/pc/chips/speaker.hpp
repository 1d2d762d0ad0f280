// The PC speaker, as the run-time's sound procedures drive it: a tone at a frequency until
// it is switched off.
#pragma once

namespace pc {

void Sound(unsigned hz);
void NoSound();

namespace speaker {
// Power-on: silent.
void Reset();
}  // namespace speaker

}  // namespace pc
