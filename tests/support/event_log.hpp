// Reading the headless host's event log (one JSON object a line, "t" in virtual ms) in tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiosk_test {

struct LoggedEvent {
  std::int64_t t = 0;
  std::string name;
  std::string line;

  // A number field, or nothing when the line has none of that name.
  std::optional<std::int64_t> Number(std::string_view key) const {
    const std::string needle = "\"" + std::string(key) + "\":";
    const std::size_t at = line.find(needle);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + needle.size();
    if (start >= line.size() || line[start] == '"') return std::nullopt;
    return std::stoll(line.substr(start));
  }

  // A text field, or "" when the line has none of that name.
  std::string Text(std::string_view key) const {
    const std::string needle = "\"" + std::string(key) + "\":\"";
    const std::size_t at = line.find(needle);
    if (at == std::string::npos) return "";
    const std::size_t start = at + needle.size();
    return line.substr(start, line.find('"', start) - start);
  }
};

inline std::vector<LoggedEvent> ParseEvents(const std::vector<std::string>& lines) {
  std::vector<LoggedEvent> events;
  for (const std::string& line : lines) {
    LoggedEvent event;
    event.line = line;
    event.t = event.Number("t").value_or(-1);
    event.name = event.Text("event");
    events.push_back(std::move(event));
  }
  return events;
}

// The events of one name, in order.
inline std::vector<LoggedEvent> Named(const std::vector<LoggedEvent>& events,
                                      std::string_view name) {
  std::vector<LoggedEvent> out;
  for (const LoggedEvent& event : events) {
    if (event.name == name) out.push_back(event);
  }
  return out;
}

}  // namespace kiosk_test
