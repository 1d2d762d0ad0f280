#include "pc/chips/speaker.hpp"

#include "events/events.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/host.hpp"
#include "pc/publish.hpp"

namespace pc {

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
  pc::Publish(events::ToneOn{hz});
}

void NoSound() {
  keyboard_controller::WriteSystemControl(keyboard_controller::ReadSystemControl() &
                                          ~kSpeakerGates);
  CurrentHost().Silence();
  if (!sounding) return;
  sounding = false;
  pc::Publish(events::ToneOff{soundingHz, Now() - soundingSince});
}

void speaker::Reset() {
  sounding = false;
  soundingHz = 0;
  soundingSince = 0;
}

}  // namespace pc
