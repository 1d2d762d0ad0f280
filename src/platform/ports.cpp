/*
 * Routes the guest's port reads and writes to the keyboard controller, the DAC and the interrupt
 * controller. The access is charged before the device is reached, so a host sync that the charge
 * sets off still finds the device as it was before a write.
 */
#include "platform/ports.hpp"

#include "platform/dac.hpp"
#include "platform/interrupts.hpp"
#include "platform/keyboard_controller.hpp"
#include "platform/machine.hpp"
#include "platform/speed.hpp"

namespace platform::io {

std::uint8_t InPort(std::uint16_t port) {
  Charge(speed::kPortAccess);
  switch (port) {
    case kKeyboardData:
      return keyboard_controller::ReadData();
    case kSystemControl:
      return keyboard_controller::ReadSystemControl();
    case kDacData:
      return dac::ReadData();
    default:
      // Ports 20h, 3C7h and 3C8h also end up here, as only writes to them are handled.
      return 0xFF;
  }
}

void OutPort(std::uint16_t port, std::uint8_t value) {
  Charge(speed::kPortAccess);
  switch (port) {
    case kPicCommand:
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

}  // namespace platform::io
