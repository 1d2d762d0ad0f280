/*
 * Routes the guest's port accesses to the keyboard controller, the DAC and the interrupt
 * controller. The time is charged first, so a host sync that falls due runs before the device is
 * touched.
 */
#include "pc/ports.hpp"

#include "pc/chips/dac.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/clock.hpp"
#include "pc/speed.hpp"

namespace pc::io {

std::uint8_t InPort(std::uint16_t port) {
  Charge(speed::kPortAccess);
  switch (port) {
    case kKeyboardData:
      return keyboard_controller::ReadData();
    case kSystemControl:
      return keyboard_controller::ReadSystemControl();
    case kDacData:
      // The two DAC index ports are write-only here: reading 3C8h falls to the default and gives
      // FFh.
      return dac::ReadData();
    default:
      return 0xFF;
  }
}

void OutPort(std::uint16_t port, std::uint8_t value) {
  Charge(speed::kPortAccess);
  switch (port) {
    case kPicCommand:
      // Any other command byte is dropped.
      if (value == kEndOfInterrupt) interrupts::EndOfInterrupt();
      break;
    case kKeyboardData:
      keyboard_controller::WriteData(value);
      break;
    case kSystemControl:
      keyboard_controller::WriteSystemControl(value);
      break;
    case kDacReadIndex:
      dac::WriteReadIndex(value);
      break;
    case kDacWriteIndex:
      dac::WriteWriteIndex(value);
      break;
    case kDacData:
      dac::WriteData(value);
      break;
    default:
      break;
  }
}

}  // namespace pc::io
