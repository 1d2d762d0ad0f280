#include "pc/chips/keyboard_controller.hpp"

#include <deque>

namespace pc {

namespace {
std::deque<std::uint8_t> queue;
std::uint8_t data = 0;
std::uint8_t systemControl = 0;
}  // namespace

void QueueScanByte(std::uint8_t byte) {
  queue.push_back(byte);
}

namespace keyboard_controller {

std::size_t Pending() {
  return queue.size();
}

std::uint8_t ReadData() {
  return data;
}

// The byte the next read returns; a routine in front of the BIOS uses it to hand the BIOS a
// different byte.
void WriteData(std::uint8_t value) {
  data = value;
}

std::uint8_t ReadSystemControl() {
  return systemControl;
}

void WriteSystemControl(std::uint8_t value) {
  systemControl = value;
}

bool LoadNextByte() {
  if (queue.empty()) return false;
  data = queue.front();
  queue.pop_front();
  return true;
}

void Reset() {
  queue.clear();
  data = 0;
  systemControl = 0;
}

}  // namespace keyboard_controller
}  // namespace pc
