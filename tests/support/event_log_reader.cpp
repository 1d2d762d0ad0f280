/*
 * Turns one line of the event log back into a typed event, and gives nothing unless the whole line
 * fits its kind. Reader splits the text into Field entries, Fields hands them out by name and
 * remembers failures and use, and EventOf picks the event type. A failed lookup returns zero or an
 * empty text and sets a flag, so event building runs on and ParseLogLine judges the result once at
 * the end.
 */
#include "support/event_log_reader.hpp"

#include <charconv>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace kiosk_test {

namespace {

namespace ev = events;
using hosts::event_log::KindName;
using hosts::event_log::TimedEvent;

// Log lines carry a tone's length in milliseconds, while the ToneOff event holds nanoseconds.
constexpr std::int64_t kNanosecondsPerMs = 1'000'000;

// The fields of one line as read: a flat object of numbers and texts.
struct Field {
  std::string key;
  bool isText = false;
  std::int64_t number = 0;
  std::string text;
};

// Consumes rest_ from the front and does not rewind after a failure, so one Reader serves one
// line. The characters belong to the caller and must outlive it. White space between tokens is not
// skipped: {"t": 5} is refused.
class Reader {
 public:
  explicit Reader(std::string_view line) : rest_(line) {}

  bool ReadObject(std::vector<Field>& fields) {
    if (!Take('{')) return false;
    // An empty object passes here; ParseLogLine then refuses it because "t" is absent.
    if (Take('}')) return AtEnd();
    do {
      Field field;
      if (!ReadString(field.key) || !Take(':')) return false;
      if (Peek() == '"') {
        field.isText = true;
        if (!ReadString(field.text)) return false;
      } else if (!ReadNumber(field.number)) {
        return false;
      }
      fields.push_back(std::move(field));
    } while (Take(','));
    return Take('}') && AtEnd();
  }

 private:
  // The '\0' at the end of the line matches none of the punctuation asked for, so Take fails there
  // instead of reading on.
  char Peek() const { return rest_.empty() ? '\0' : rest_.front(); }
  bool AtEnd() const { return rest_.empty(); }
  bool Take(char c) {
    if (Peek() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }
  bool ReadNumber(std::int64_t& value) {
    const char* end = rest_.data() + rest_.size();
    // Takes whole numbers, with a minus sign if there is one, and fails on overflow. For 1.5 it
    // stops after the 1, and the ".5" left over then fails in ReadObject.
    const auto [ptr, error] = std::from_chars(rest_.data(), end, value);
    if (error != std::errc() || ptr == rest_.data()) return false;
    rest_.remove_prefix(static_cast<std::size_t>(ptr - rest_.data()));
    return true;
  }
  // Appends to out, so callers pass an empty string. A line that ends before the closing quote
  // gives false.
  bool ReadString(std::string& out) {
    if (!Take('"')) return false;
    while (!rest_.empty()) {
      const char c = rest_.front();
      rest_.remove_prefix(1);
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (rest_.empty()) return false;
      const char escaped = rest_.front();
      rest_.remove_prefix(1);
      if (escaped == '"' || escaped == '\\' || escaped == '/') {
        out += escaped;
      } else if (escaped == 'u') {
        // The writer escapes only control characters, so one byte each.
        if (rest_.size() < 4) return false;
        unsigned code = 0;
        const auto [ptr, error] = std::from_chars(rest_.data(), rest_.data() + 4, code, 16);
        // All four digits must be hexadecimal: "00g1" stops at the g and is refused, while "001b"
        // becomes the single byte 27.
        if (error != std::errc() || ptr != rest_.data() + 4 || code > 0x7F) return false;
        out += static_cast<char>(code);
        rest_.remove_prefix(4);
      } else {
        return false;
      }
    }
    return false;
  }

  std::string_view rest_;
};

// The fields of a line, looked up by name; a missing or mistyped one spoils the reading.
class Fields {
 public:
  explicit Fields(std::vector<Field> fields) : fields_(std::move(fields)) {}
  bool ok() const { return ok_; }

  std::int64_t Number(std::string_view key) {
    const Field* field = Find(key, false);
    return field != nullptr ? field->number : 0;
  }
  std::string Text(std::string_view key) {
    const Field* field = Find(key, true);
    return field != nullptr ? field->text : std::string();
  }
  // A number that fits the event's field; one past its range spoils the reading, since the
  // event could not be written back as the same line.
  template <class T>
  T Small(std::string_view key) {
    const std::int64_t value = Number(key);
    // Compared as 64-bit values before the cast, so 300 asked for as a uint8_t is caught rather
    // than wrapped to 44.
    if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
      ok_ = false;
      return 0;
    }
    return static_cast<T>(value);
  }
  // Does not count as a use, so a field found this way must still be read for AllUsed to hold.
  bool Has(std::string_view key) const {
    for (const Field& field : fields_) {
      if (field.key == key) return true;
    }
    return false;
  }
  // Every field was asked for: a line with more fields than its kind has is not one of ours.
  bool AllUsed() const { return used_ == fields_.size(); }

 private:
  // Counts successful lookups, not distinct fields, so a field is to be read once per line. The
  // first match wins; a repeated key stays uncounted and makes AllUsed fail.
  const Field* Find(std::string_view key, bool text) {
    for (const Field& field : fields_) {
      if (field.key != key) continue;
      if (field.isText != text) break;
      ++used_;
      return &field;
    }
    ok_ = false;
    return nullptr;
  }
  std::vector<Field> fields_;
  std::size_t used_ = 0;
  bool ok_ = true;
};

// Names come from KindName rather than from literals here. The event returned may hold zeros from
// failed lookups, so the caller must check ok() before using it.
std::optional<ev::Event> EventOf(std::string_view name, Fields& f) {
  if (name == KindName(ev::ModeSet{})) return ev::ModeSet{f.Small<std::uint8_t>("index")};
  if (name == KindName(ev::BiosModeSet{})) return ev::BiosModeSet{f.Small<std::uint16_t>("mode")};
  if (name == KindName(ev::DisplayBlanked{})) return ev::DisplayBlanked{f.Number("shown") == 0};
  if (name == KindName(ev::ScreenShown{})) {
    ev::ScreenShown e;
    e.name = f.Text("name");
    e.picture = f.Text("picture");
    return e;
  }
  if (name == KindName(ev::PictureOpened{})) {
    // Read before the branch because both outcomes carry the name. A failure's cause has no field
    // of its own, hence Unrecorded.
    std::string file = f.Text("name");
    if (f.Number("opened") == 1) return ev::PictureOpened{std::move(file)};
    return ev::PictureFailed{std::move(file), ev::PictureFailure::Unrecorded};
  }
  if (name == KindName(ev::TextLineDrawn{})) {
    ev::TextLineDrawn e;
    e.record = f.Small<std::int16_t>("record");
    e.fg = f.Small<std::uint8_t>("fg");
    e.bg = f.Small<std::uint8_t>("bg");
    e.x = f.Small<std::int16_t>("x");
    e.y = f.Small<std::int16_t>("y");
    e.bytes = f.Small<std::uint8_t>("bytes");
    e.blink = f.Small<std::uint8_t>("blink");
    return e;
  }
  if (name == KindName(ev::PromptDrawn{})) {
    return ev::PromptDrawn{f.Small<std::uint8_t>("fg"), f.Small<std::uint8_t>("bg"), {}};
  }
  if (name == KindName(ev::KeyWaitBegins{}) || name == KindName(ev::KeyWaitEnds{})) {
    const std::string wait = f.Text("wait");
    if (wait != "menu" && wait != "ticks") return std::nullopt;
    const ev::Wait kind = wait == "menu" ? ev::Wait::MenuKey : ev::Wait::TicksOrKey;
    if (name == KindName(ev::KeyWaitBegins{})) {
      // Asked for on tick waits alone; a menu wait that carries "units" is refused as having a
      // field left over.
      const std::uint8_t units = kind == ev::Wait::TicksOrKey ? f.Small<std::uint8_t>("units") : 0;
      return ev::KeyWaitBegins{kind, units};
    }
    if (kind == ev::Wait::MenuKey) {
      const auto key = f.Small<std::uint8_t>("key");
      // For a menu wait the number is the key code itself: 27 gives a key with code 27, and 0
      // means that no key came.
      return ev::KeyWaitEnds{kind, key != 0, key};
    }
    const std::int64_t key = f.Number("key");
    // For a tick wait the number is just a flag, so the event's code stays 0.
    if (key != 0 && key != 1) return std::nullopt;
    return ev::KeyWaitEnds{kind, key == 1, 0};
  }
  if (name == KindName(ev::KeyTaken{})) return ev::KeyTaken{f.Small<std::uint8_t>("code")};
  if (name == KindName(ev::ToneOff{})) {
    const auto hz = f.Small<unsigned>("hz");
    const std::int64_t ms = f.Number("ms");
    // Keeps the multiplication below from overflowing: the largest length accepted is
    // 9,223,372,036,854 ms.
    if (ms < 0 || ms > std::numeric_limits<std::int64_t>::max() / kNanosecondsPerMs) {
      return std::nullopt;
    }
    return ev::ToneOff{hz, ms * kNanosecondsPerMs};
  }
  if (name == KindName(ev::FadeOutBegins{})) {
    // Begin and end share one event name and are told apart by the phase; "steps" is accepted with
    // "begin" alone.
    const std::string phase = f.Text("phase");
    if (phase == "begin") return ev::FadeOutBegins{f.Small<int>("steps")};
    if (phase == "end") return ev::FadeOutEnds{};
    return std::nullopt;
  }
  if (name == KindName(ev::NoticeShown{})) {
    const std::string phase = f.Text("phase");
    if (phase == "shown") return ev::NoticeShown{};
    if (phase == "cleared") return ev::NoticeCleared{};
    if (phase == "dropped") return ev::NoticeDropped{};
    return std::nullopt;
  }
  if (name == KindName(ev::Beep{})) {
    return ev::Beep{f.Small<unsigned>("hz"), f.Small<unsigned>("ms")};
  }
  if (name == KindName(ev::Restart{})) return ev::Restart{};
  if (name == KindName(ev::RuntimeError{})) return ev::RuntimeError{f.Small<int>("code")};
  if (name == KindName(ev::TextsRead{})) {
    // The two forms have different fields: a file that was used gives its counts, otherwise the
    // line gives a first text and the counts become 0.
    if (f.Number("used") == 1) {
      return ev::TextsRead{f.Text("file"), {}, f.Small<int>("screens"), f.Small<int>("lines")};
    }
    return ev::TextsRead{f.Text("file"), {f.Text("first")}, 0, 0};
  }
  if (name == KindName(ev::Exit{})) return ev::Exit{f.Small<int>("status")};
  if (name == KindName(ev::KeyTyped{})) return ev::KeyTyped{f.Text("key")};
  if (name == KindName(ev::LimitReached{})) return ev::LimitReached{f.Number("seconds")};
  if (name == KindName(ev::RunStarted{})) return ev::RunStarted{f.Text("pictures")};
  if (name == KindName(ev::GuideSwitched{})) return ev::GuideSwitched{f.Number("on") != 0};
  if (name == KindName(ev::Spoken{})) {
    return ev::Spoken{f.Text("text"), f.Number("start"), f.Number("end")};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TimedEvent> ParseLogLine(std::string_view line) {
  std::vector<Field> read;
  if (!Reader(line).ReadObject(read)) return std::nullopt;
  Fields fields(std::move(read));
  TimedEvent timed;
  timed.ms = fields.Number("t");
  // The value is dropped; reading it marks the field as used. The Has test comes first because
  // looking up an absent field would spoil the line.
  if (fields.Has("clock")) fields.Text("clock");
  const std::string name = fields.Text("event");
  if (!fields.ok()) return std::nullopt;
  std::optional<events::Event> event = EventOf(name, fields);
  // Catches, in turn, an unknown name or phase, a missing, mistyped or out-of-range field, and a
  // field that this kind does not have.
  if (!event || !fields.ok() || !fields.AllUsed()) return std::nullopt;
  timed.event = std::move(*event);
  return timed;
}

}  // namespace kiosk_test
