// Picking events of one kind out of a run's record (the headless host's Events(), or a log
// read back), in tests.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "events/events.hpp"
#include "hosts/common/event_log.hpp"

namespace kiosk_test {

namespace events = events;
using hosts::event_log::TimedEvent;

// An event of kind E and its time in milliseconds.
template <class E>
struct At {
  std::int64_t t = 0;
  E e;
  const E* operator->() const { return &e; }
};

template <class E>
const E* As(const TimedEvent& event) {
  return std::get_if<E>(&event.event);
}

template <class E>
bool Is(const TimedEvent& event) {
  return std::holds_alternative<E>(event.event);
}

// The events of kind E, in order.
template <class E>
std::vector<At<E>> All(const std::vector<TimedEvent>& record) {
  std::vector<At<E>> out;
  for (const TimedEvent& event : record) {
    if (const E* e = As<E>(event)) out.push_back({event.ms, *e});
  }
  return out;
}

}  // namespace kiosk_test
