#include "pc/board.hpp"

#include "pc/bios/bios_data.hpp"
#include "pc/bios/bios_keyboard.hpp"
#include "pc/bios/bios_timer.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/chips/dac.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/chips/keyboard_controller.hpp"
#include "pc/chips/speaker.hpp"
#include "pc/chips/timer.hpp"
#include "pc/clock.hpp"
#include "pc/dos/console.hpp"
#include "pc/dos/dos.hpp"
#include "pc/dos/random.hpp"
#include "pc/host.hpp"
#include "pc/poll_point.hpp"

namespace pc {

void PowerOn(Host& host) {
  AttachHost(&host);
  ResetClock();
  ResetPollPoints();
  // The chips.
  interrupts::Reset();
  keyboard_controller::Reset();
  timer::Reset();
  dac::Reset();
  speaker::Reset();
  // The BIOS: its data area, its routines in the vectors of IRQ 0 and IRQ 1, the tick count
  // from the time of day, the display.
  bios_data::Reset();
  interrupts::SetVector(interrupts::kTimerVector, bios_timer::TimerInterrupt);
  interrupts::SetVector(interrupts::kKeyboardVector, bios_keyboard::KeyboardInterrupt);
  bios_keyboard::Reset();
  bios_timer::Reset(host.StartTime());
  video_bios::Reset();
  // DOS and the run-time.
  console::Reset();
  dos::Reset();
  SetRandomSeed(0);
}

}  // namespace pc
