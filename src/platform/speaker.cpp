#include "platform/speaker.hpp"

#include "platform/events.hpp"
#include "platform/host/host.hpp"
#include "platform/keyboard_controller.hpp"

namespace platform {

namespace {
constexpr std::uint8_t kSpeakerGates = 0x03;  // port 61h: timer 2 gate and speaker data

// The tone sounding now, for the event that ends it.
bool sounding = false;
unsigned soundingHz = 0;
Nanoseconds soundingSince = 0;
}  // namespace

void Sound(unsigned hz) {
  keyboard_controller::WriteSystemControl(keyboard_controller::ReadSystemControl() | kSpeakerGates);
  CurrentHost().Tone(hz);
  sounding = true;
  soundingHz = hz;
  soundingSince = Now();
  events::Publish(events::ToneOn{hz});
}

void NoSound() {
  keyboard_controller::WriteSystemControl(keyboard_controller::ReadSystemControl() &
                                          ~kSpeakerGates);
  CurrentHost().Silence();
  if (!sounding) return;
  sounding = false;
  events::Publish(events::ToneOff{soundingHz, Now() - soundingSince});
}

void speaker::Reset() {
  sounding = false;
  soundingHz = 0;
  soundingSince = 0;
}

}  // namespace platform
