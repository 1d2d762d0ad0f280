#include "hosts/headless/headless_host.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "hosts/common/pc_keys.hpp"
#include "hosts/common/visitor_aids.hpp"
#include "pc/host_view.hpp"

namespace hosts {

namespace {

constexpr pc::Nanoseconds kMillisecond = 1'000'000;
constexpr std::string_view kWaitPrefix = "wait=";
constexpr std::string_view kTapPrefix = "tap=";

// Seconds as the clock's nanoseconds. The tour's command line refuses values past its range;
// any other caller's are held inside it, since the conversion of a larger double is undefined.
pc::Nanoseconds SecondsToNanoseconds(double seconds) {
  constexpr double kLongest = 1e9;  // about 31 years
  if (!(seconds > 0)) return 0;
  return static_cast<pc::Nanoseconds>(std::floor(std::min(seconds, kLongest) * 1e9));
}

}  // namespace

bool ParseTapEntry(std::string_view entry, int& x, int& y) {
  if (!entry.starts_with(kTapPrefix)) return false;
  const std::string_view text = entry.substr(kTapPrefix.size());
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const auto number = [](std::string_view digits, int& out) {
    if (digits.empty() || digits.size() > 5) return false;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    out = value;
    return true;
  };
  return number(text.substr(0, comma), x) && number(text.substr(comma + 1), y);
}

bool BufferEmpty() {
  return pc::bios_data::ReadWord(pc::bios_data::kKeyboardHead) ==
         pc::bios_data::ReadWord(pc::bios_data::kKeyboardTail);
}

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
  pc::dos::SetCurrentDirectory(options_.directory);
  ParseScript();
  if (options_.guide) {
    voice_ = std::make_unique<TimedVoice>([this](const events::Spoken& e) { Publish(e); });
    guide_ = std::make_unique<AudioGuide>(options_.guideTexts, *voice_);
    guide_->StartOn();
  }
  if (!options_.logPath.empty()) {
    if (!log_.Open(options_.logPath)) {
      std::fprintf(stderr, "cannot write the event log %s\n", options_.logPath.c_str());
    }
  }
}

// Parsed here once: the script is consulted at every poll point.
void HeadlessHost::ParseScript() {
  script_.clear();
  for (const std::string& entry : options_.script) {
    ScriptEntry parsed;
    parsed.key = entry;
    if (entry.starts_with(kWaitPrefix)) {
      parsed.wait = true;
      parsed.waitNs = SecondsToNanoseconds(std::atof(entry.c_str() + kWaitPrefix.size()));
    } else if (entry.starts_with(kTapPrefix)) {
      parsed.tap = ParseTapEntry(entry, parsed.tapX, parsed.tapY);
      if (!parsed.tap) std::fprintf(stderr, "kiosk-tour: '%s' is not tap=X,Y\n", entry.c_str());
    } else {
      parsed.bytes = ScanBytesForKey(entry);
    }
    script_.push_back(std::move(parsed));
  }
}

// The next part of an endless script takes the place of the part that is done, so that a
// run of any length holds only one part.
void HeadlessHost::RefillScript() {
  if (nextEntry_ < script_.size() || !moreScript) return;
  std::vector<std::string> more = moreScript();
  if (more.empty()) return;
  options_.script = std::move(more);
  ParseScript();
  nextEntry_ = 0;
}

HeadlessHost::~HeadlessHost() = default;

pc::Nanoseconds HeadlessHost::Advance(pc::Nanoseconds now) {
  if (options_.limitSeconds > 0 && static_cast<double>(now) > options_.limitSeconds * 1e9) {
    std::fprintf(stderr, "kiosk-tour: virtual time passed the limit of %g s; stopping.\n",
                 options_.limitSeconds);
    Publish(events::LimitReached{static_cast<std::int64_t>(options_.limitSeconds)});
    ::pc::PowerOff(124);
  }
  if (periodNs > 0 && onPeriod) {
    if (nextPeriod_ == 0) nextPeriod_ = periodNs;
    while (now >= nextPeriod_) {
      onPeriod(nextPeriod_);
      nextPeriod_ += periodNs;
    }
  }
  // Keys due by the clock are typed even inside a drawing operation; they are delivered at
  // the next poll point.
  TypeNextIfDue(now);
  if (voice_) voice_->Update(now);
  return now + kMillisecond;
}

void HeadlessHost::AtPollPoint(pc::Nanoseconds now) {
  TypeNextIfDue(now);
  if (!guide_) return;
  voice_->Update(now);
  tickHold_.AtPollPoint(guide_->HoldsTime());
}

pc::Nanoseconds HeadlessHost::NextEventAt(pc::Nanoseconds now) {
  RefillScript();
  pc::Nanoseconds next = std::numeric_limits<pc::Nanoseconds>::max();
  if (options_.limitSeconds > 0) {
    next = SecondsToNanoseconds(options_.limitSeconds);
  }
  if (periodNs > 0 && onPeriod) next = std::min(next, nextPeriod_ == 0 ? periodNs : nextPeriod_);
  if (voice_ && voice_->EndsAt() >= 0) next = std::min(next, voice_->EndsAt());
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

void HeadlessHost::TypeNextIfDue(pc::Nanoseconds now) {
  if (keyInFlight_ && pc::keyboard_controller::Pending() == 0 && BufferEmpty()) {
    keyInFlight_ = false;  // read, flushed or swallowed
  }
  RefillScript();
  while (nextEntry_ < script_.size()) {
    const ScriptEntry& entry = script_[nextEntry_];
    pc::Nanoseconds dueAt = -1;
    std::size_t keyIndex = nextEntry_;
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
    if (typed.tap) {
      // A tap that lands where nothing takes it types nothing, and the script goes on.
      lastTyped_ = now;
      Publish(events::KeyTyped{key});
      if (!tapKeys_.Type(typed.tapX, typed.tapY)) continue;
      keyInFlight_ = true;
      return;
    }
    if (!typed.bytes) {
      std::fprintf(stderr, "kiosk-tour: unknown key '%s' skipped\n", key.c_str());
      continue;
    }
    QueueScanBytes(*typed.bytes);
    keyInFlight_ = true;
    lastTyped_ = now;
    Publish(events::KeyTyped{key});
    return;
  }
}

void HeadlessHost::Tone(unsigned hz) {
  if (!tones_.empty() && tones_.back().end < 0) tones_.back().end = pc::Now();
  if (!options_.keepRecords && !tones_.empty()) tones_.erase(tones_.begin(), tones_.end() - 1);
  tones_.push_back(ToneRecord{pc::Now(), -1, hz});
}

void HeadlessHost::Silence() {
  if (tones_.empty() || tones_.back().end >= 0) return;
  tones_.back().end = pc::Now();
}

void HeadlessHost::Publish(const events::Event& event) {
  const std::int64_t ms = pc::Now() / kMillisecond;
  if (std::optional<std::string> line = event_log::FormatLine(ms, event)) {
    if (options_.echoEvents) std::fprintf(stderr, "%s\n", line->c_str());
    log_.Write(*line);
  }
  tapKeys_.Observe(event);
  if (std::holds_alternative<events::KeyWaitBegins>(event)) ++keyWaitDepth_;
  if (std::holds_alternative<events::KeyWaitEnds>(event) && keyWaitDepth_ > 0) --keyWaitDepth_;
  if (options_.keepRecords) events_.push_back({ms, event});
  if (onEvent) onEvent(event);
  // Last, so that what the guide says in answer (a Spoken event, when a screen cuts it short)
  // comes after the event everywhere.
  FollowForVisitors(event, guide_.get(), tickHold_, nullptr);
}

void HeadlessHost::PowerOff(int status) {
  if (onPowerOff) onPowerOff(status);
  log_.Flush();
}

Frame HeadlessHost::Capture() const {
  return CaptureScreen();
}

}  // namespace hosts
