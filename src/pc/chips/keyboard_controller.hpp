// The keyboard controller: scan-code set 1 bytes from the host, one per keyboard interrupt.
//
// The host queues bytes (make codes, break codes = make + 80h, E0h before an extended key,
// E1h 1Dh 45h E1h 9Dh C5h for Pause). At a poll point the next byte is put in the data port
// and IRQ 1 is raised, once the byte before it has been taken by an INT 9 routine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// The host's side: queue one byte as if the keyboard had sent it.
void QueueScanByte(std::uint8_t byte);

namespace keyboard_controller {

// Bytes queued and not yet put in the data port.
std::size_t Pending();

// Port 60h.
std::uint8_t ReadData();
void WriteData(std::uint8_t value);

// Port 61h: bit 7 high then low acknowledges the byte.
std::uint8_t ReadSystemControl();
void WriteSystemControl(std::uint8_t value);

// Called at delivery: true and the data port loaded when a byte is waiting.
bool LoadNextByte();

void Reset();

}  // namespace keyboard_controller
}  // namespace pc
