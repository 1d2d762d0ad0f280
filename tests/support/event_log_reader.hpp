// Reading the event log back, for the tests: each line as the event it was written from. No
// program reads the log; the hosts only write it (hosts/common/event_log.hpp).
#pragma once

#include <optional>
#include <string_view>

#include "hosts/common/event_log.hpp"

namespace kiosk_test {

// The event of a line of the log; nothing when the line is not one: not a flat JSON object,
// an unknown kind, a field missing, mistyped or left over.
std::optional<hosts::event_log::TimedEvent> ParseLogLine(std::string_view line);

}  // namespace kiosk_test
