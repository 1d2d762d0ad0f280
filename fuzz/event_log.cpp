// The event log's round trip: any line read back as an event is written again as the same
// line's event (what is read, the writer can write, and reading that gives the same event),
// and whatever bytes a line holds, the reader takes it or refuses it without harm.
//
// Input: the bytes of one line.
#include "hosts/common/event_log.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/event_log_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto read = kiosk_test::ParseLogLine(line);
  if (!read) return 0;
  const auto written = hosts::event_log::FormatLine(read->ms, read->event);
  if (!written) std::abort();  // the reader made an event the log leaves out
  const auto again = kiosk_test::ParseLogLine(*written);
  if (!again || again->ms != read->ms || !(again->event == read->event)) std::abort();
  // Written once more, the line is the same byte for byte.
  if (hosts::event_log::FormatLine(again->ms, again->event) != written) std::abort();
  return 0;
}
