/*
 * Runs the machine without a window: it types a script of keys in emulated time and records events
 * as JSON lines and tones as a list. Advance and AtPollPoint both lead to TypeNextIfDue, which
 * types at most one known key a call. Trace does more than log: it counts the key-wait events, and
 * a key without a wait before it is typed only while that count is above zero.
 */
#include "platform/host/headless/headless_host.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/bios_data.hpp"
#include "platform/dos.hpp"
#include "platform/host/common/key_names.hpp"
#include "platform/keyboard_controller.hpp"

namespace platform {

namespace {

constexpr Nanoseconds kMillisecond = 1'000'000;
constexpr std::string_view kWaitPrefix = "wait=";

// Bytes from 20h up pass through unchanged, so UTF-8 text survives; a newline becomes a u000a
// escape.
std::string JsonEscape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out;
}

bool BufferEmpty() {
  return bios_data::ReadWord(bios_data::kKeyboardHead) ==
         bios_data::ReadWord(bios_data::kKeyboardTail);
}

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
  dos::SetCurrentDirectory(options_.directory);
  // Parsed here once: the script is consulted at every poll point.
  for (const std::string& entry : options_.script) {
    ScriptEntry parsed;
    parsed.key = entry;
    if (entry.starts_with(kWaitPrefix)) {
      parsed.wait = true;
      // The number is in seconds: "wait=1.5" gives 1,500,000,000 ns. Text that is not a number
      // reads as 0, a wait that is due at once.
      parsed.waitNs = static_cast<Nanoseconds>(std::atof(entry.c_str() + kWaitPrefix.size()) * 1e9);
    } else {
      parsed.bytes = ScanBytesForKey(entry);
    }
    script_.push_back(std::move(parsed));
  }
  if (!options_.logPath.empty()) {
    log_ = std::fopen(options_.logPath.c_str(), "w");
    // The run goes on without a file; Log tests for null and still keeps the lines in memory.
    if (log_ == nullptr) {
      std::fprintf(stderr, "cannot write the event log %s\n", options_.logPath.c_str());
    }
  }
}

HeadlessHost::~HeadlessHost() {
  if (log_ != nullptr) std::fclose(log_);
}

Nanoseconds HeadlessHost::Advance(Nanoseconds now) {
  // A limit of zero or less means no limit.
  if (options_.limitSeconds > 0 && static_cast<double>(now) > options_.limitSeconds * 1e9) {
    std::fprintf(stderr, "kiosk-tour: virtual time passed the limit of %g s; stopping.\n",
                 options_.limitSeconds);
    Trace("limit", {{"seconds", static_cast<std::int64_t>(options_.limitSeconds)}});
    ::platform::PowerOff(124);
  }
  if (periodNs > 0 && onPeriod) {
    // Zero stands for a period not yet scheduled; the first one falls at periodNs.
    if (nextPeriod_ == 0) nextPeriod_ = periodNs;
    // Missed periods are made up one by one, each with its own due time. With a period of 10 ms
    // and now at 35 ms, a first call runs 10, 20 and 30 and leaves 40 as the next.
    while (now >= nextPeriod_) {
      onPeriod(nextPeriod_);
      nextPeriod_ += periodNs;
    }
  }
  // Keys due by the clock are typed even inside a drawing operation; they are delivered at
  // the next poll point.
  TypeNextIfDue(now);
  return now + kMillisecond;
}

void HeadlessHost::AtPollPoint(Nanoseconds now) {
  TypeNextIfDue(now);
}

// The earliest of the time limit, the next period and the next script entry, or the largest value
// when none applies. A key held back by the one in flight adds nothing, since its turn depends on
// the guest and not on the clock.
Nanoseconds HeadlessHost::NextEventAt(Nanoseconds now) {
  Nanoseconds next = std::numeric_limits<Nanoseconds>::max();
  if (options_.limitSeconds > 0) {
    next = static_cast<Nanoseconds>(std::floor(options_.limitSeconds * 1e9));
  }
  if (periodNs > 0 && onPeriod) next = std::min(next, nextPeriod_ == 0 ? periodNs : nextPeriod_);
  if (nextEntry_ < script_.size()) {
    const ScriptEntry& entry = script_[nextEntry_];
    if (entry.wait) {
      next = std::min(next, lastTyped_ + entry.waitNs);
    } else if (!keyInFlight_ && keyWaitDepth_ > 0) {
      return now;  // typed at the next poll point
    }
  }
  return next;
}

void HeadlessHost::TypeNextIfDue(Nanoseconds now) {
  // Both places must be empty: a byte may still be in the controller before the interrupt routine
  // turns it into a ring word.
  if (keyInFlight_ && keyboard_controller::Pending() == 0 && BufferEmpty()) {
    keyInFlight_ = false;  // read, flushed or swallowed
  }
  while (nextEntry_ < script_.size()) {
    const ScriptEntry& entry = script_[nextEntry_];
    Nanoseconds dueAt = -1;
    std::size_t keyIndex = nextEntry_;
    // A wait and the key after it are handled as a pair. With the last key typed at 5 s, "wait=2"
    // lets the next go at 7 s, even if the guest is not waiting for a key or has not read the
    // previous one.
    if (entry.wait) {
      dueAt = lastTyped_ + entry.waitNs;
      keyIndex = nextEntry_ + 1;
      if (now < dueAt) return;
      if (keyIndex >= script_.size()) {
        nextEntry_ = keyIndex;  // a trailing wait only lets time pass
        lastTyped_ = dueAt;
        return;
      }
    } else if (keyInFlight_ || keyWaitDepth_ == 0) {
      return;
    }
    const ScriptEntry& typed = script_[keyIndex];
    const std::string& key = typed.key;
    nextEntry_ = keyIndex + 1;
    // An unknown key uses up its entry, and a wait before it, but leaves lastTyped_ as it was.
    if (!typed.bytes) {
      std::fprintf(stderr, "kiosk-tour: unknown key '%s' skipped\n", key.c_str());
      continue;
    }
    for (const std::uint8_t b : *typed.bytes) QueueScanByte(b);
    keyInFlight_ = true;
    // The actual time, not dueAt, so a key typed late also moves the waits that follow it.
    lastTyped_ = now;
    Trace("key-typed", {{"key", std::string_view(key)}});
    return;
  }
}

void HeadlessHost::Tone(unsigned hz) {
  // A negative end marks a tone still sounding; a new tone ends the old one at the same moment.
  if (!tones_.empty() && tones_.back().end < 0) tones_.back().end = Now();
  tones_.push_back(ToneRecord{Now(), -1, hz});
}

void HeadlessHost::Silence() {
  // With nothing sounding this does nothing, so repeated calls trace a tone once.
  if (tones_.empty() || tones_.back().end >= 0) return;
  ToneRecord& tone = tones_.back();
  tone.end = Now();
  Trace("tone", {{"hz", tone.hz},
                 {"ms", static_cast<std::int64_t>((tone.end - tone.start) / kMillisecond)}});
}

// Builds one object a line, such as {"t":12,"event":"tone","hz":440,"ms":50}, with t in whole
// milliseconds of emulated time.
void HeadlessHost::Trace(std::string_view event, std::initializer_list<trace::Field> fields) {
  // Appended piece by piece: operator+ chains trip a false -Wrestrict in g++ 12 at -O3.
  std::string line = "{\"t\":";
  line.append(std::to_string(Now() / kMillisecond)).append(",\"event\":\"");
  line.append(JsonEscape(event)).append("\"");
  for (const trace::Field& field : fields) {
    line.append(",\"").append(JsonEscape(field.key)).append("\":");
    if (field.isText) {
      line.append("\"").append(JsonEscape(field.text)).append("\"");
    } else {
      line.append(std::to_string(field.number));
    }
  }
  line.append("}");
  if (event == "key-wait-begin") ++keyWaitDepth_;
  // An end without a begin must not take the depth below zero.
  if (event == "key-wait-end" && keyWaitDepth_ > 0) --keyWaitDepth_;
  Log(std::move(line));
  if (onEvent) onEvent(event, fields);
}

void HeadlessHost::Log(std::string line) {
  if (options_.echoEvents) std::fprintf(stderr, "%s\n", line.c_str());
  if (log_ != nullptr) {
    std::fputs(line.c_str(), log_);
    std::fputc('\n', log_);
  }
  events_.push_back(std::move(line));
}

void HeadlessHost::PowerOff(int status) {
  if (onPowerOff) onPowerOff(status);
  // Flushed after the callback, so that lines it logs are included.
  if (log_ != nullptr) std::fflush(log_);
}

Frame HeadlessHost::Capture() const {
  return CaptureScreen();
}

}  // namespace platform
