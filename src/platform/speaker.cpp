#include "platform/speaker.hpp"

#include "platform/host/host.hpp"
#include "platform/keyboard_controller.hpp"

namespace platform {

namespace {
constexpr std::uint8_t kSpeakerGates = 0x03;  // port 61h: timer 2 gate and speaker data
}

void Sound(unsigned hz) {
  keyboard_controller::WriteSystemControl(keyboard_controller::ReadSystemControl() | kSpeakerGates);
  CurrentHost().Tone(hz);
}

void NoSound() {
  keyboard_controller::WriteSystemControl(keyboard_controller::ReadSystemControl() &
                                          ~kSpeakerGates);
  CurrentHost().Silence();
}

}  // namespace platform
