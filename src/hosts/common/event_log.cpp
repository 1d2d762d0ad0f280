#include "hosts/common/event_log.hpp"

#include <array>
#include <charconv>
#include <type_traits>
#include <variant>
#include <vector>

namespace hosts::event_log {

namespace {

namespace ev = events;

constexpr std::int64_t kNanosecondsPerMs = 1'000'000;

// The "event" field of each kind, in the order of the variant's alternatives.
constexpr std::array<std::string_view, std::variant_size_v<ev::Event>> kKindNames = {
    "mode",            // ModeSet
    "bios-mode",       // BiosModeSet
    "display",         // DisplayBlanked
    "screen",          // ScreenShown
    "",                // MenuShown
    "picture",         // PictureOpened
    "picture",         // PictureFailed
    "line",            // TextLineDrawn
    "prompt",          // PromptDrawn
    "key-wait-begin",  // KeyWaitBegins
    "key-wait-end",    // KeyWaitEnds
    "key-read",        // KeyTaken
    "",                // ToneOn
    "tone",            // ToneOff
    "fade-out",        // FadeOutBegins
    "fade-out",        // FadeOutEnds
    "notice",          // NoticeShown
    "notice",          // NoticeCleared
    "notice",          // NoticeDropped
    "beep",            // Beep
    "restart",         // Restart
    "runtime-error",   // RuntimeError
    "exit",            // Exit
    "",                // PowerOff
    "key-typed",       // KeyTyped
    "limit",           // LimitReached
};

// The position of E among the variant's alternatives.
template <class E, class Variant>
struct AlternativeIndex;
template <class E, class... Kinds>
struct AlternativeIndex<E, std::variant<Kinds...>> {
  static constexpr std::size_t value = [] {
    std::size_t index = 0;
    static_cast<void>(((std::is_same_v<E, Kinds> ? false : (++index, true)) && ...));
    return index;
  }();
};

template <class E>
constexpr std::string_view KindOf() {
  return kKindNames[AlternativeIndex<E, ev::Event>::value];
}

void AppendEscaped(std::string& out, std::string_view text) {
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
}

// One line being written, field by field.
class Line {
 public:
  Line(std::int64_t ms, std::string_view wallClock, std::string_view name) {
    // Appended piece by piece: operator+ chains trip a false -Wrestrict in g++ 12 at -O3.
    text_ = "{\"t\":";
    text_.append(std::to_string(ms));
    if (!wallClock.empty()) Text("clock", wallClock);
    Text("event", name);
  }
  Line& Number(std::string_view key, std::int64_t value) {
    Key(key);
    text_.append(std::to_string(value));
    return *this;
  }
  Line& Text(std::string_view key, std::string_view value) {
    Key(key);
    text_ += '"';
    AppendEscaped(text_, value);
    text_ += '"';
    return *this;
  }
  std::string Done() {
    text_ += '}';
    return std::move(text_);
  }

 private:
  void Key(std::string_view key) { text_.append(",\"").append(key).append("\":"); }
  std::string text_;
};

std::string_view WaitName(ev::Wait wait) {
  return wait == ev::Wait::MenuKey ? "menu" : "ticks";
}

struct Formatter {
  std::int64_t ms;
  std::string_view wallClock;

  Line Start(std::string_view name) const { return Line(ms, wallClock, name); }

  std::optional<std::string> operator()(const ev::ModeSet& e) const {
    return Start(KindOf<ev::ModeSet>()).Number("index", e.index).Done();
  }
  std::optional<std::string> operator()(const ev::BiosModeSet& e) const {
    return Start(KindOf<ev::BiosModeSet>()).Number("mode", e.mode).Done();
  }
  std::optional<std::string> operator()(const ev::DisplayBlanked& e) const {
    return Start(KindOf<ev::DisplayBlanked>()).Number("shown", e.blanked ? 0 : 1).Done();
  }
  std::optional<std::string> operator()(const ev::ScreenShown& e) const {
    return Start(KindOf<ev::ScreenShown>()).Text("name", e.name).Text("picture", e.picture).Done();
  }
  std::optional<std::string> operator()(const ev::MenuShown&) const { return std::nullopt; }
  std::optional<std::string> operator()(const ev::PictureOpened& e) const {
    return Start(KindOf<ev::PictureOpened>()).Text("name", e.name).Number("opened", 1).Done();
  }
  std::optional<std::string> operator()(const ev::PictureFailed& e) const {
    return Start(KindOf<ev::PictureFailed>()).Text("name", e.name).Number("opened", 0).Done();
  }
  std::optional<std::string> operator()(const ev::TextLineDrawn& e) const {
    return Start(KindOf<ev::TextLineDrawn>())
        .Number("record", e.record)
        .Number("fg", e.fg)
        .Number("bg", e.bg)
        .Number("x", e.x)
        .Number("y", e.y)
        .Number("bytes", e.bytes)
        .Number("blink", e.blink)
        .Done();
  }
  std::optional<std::string> operator()(const ev::PromptDrawn& e) const {
    return Start(KindOf<ev::PromptDrawn>()).Number("fg", e.fg).Number("bg", e.bg).Done();
  }
  std::optional<std::string> operator()(const ev::KeyWaitBegins& e) const {
    Line line = Start(KindOf<ev::KeyWaitBegins>());
    line.Text("wait", WaitName(e.wait));
    if (e.wait == ev::Wait::TicksOrKey) line.Number("units", e.units);
    return line.Done();
  }
  std::optional<std::string> operator()(const ev::KeyWaitEnds& e) const {
    const int key = e.wait == ev::Wait::MenuKey ? e.key : (e.byKey ? 1 : 0);
    return Start(KindOf<ev::KeyWaitEnds>())
        .Text("wait", WaitName(e.wait))
        .Number("key", key)
        .Done();
  }
  std::optional<std::string> operator()(const ev::KeyTaken& e) const {
    return Start(KindOf<ev::KeyTaken>()).Number("code", e.code).Done();
  }
  std::optional<std::string> operator()(const ev::ToneOn&) const { return std::nullopt; }
  std::optional<std::string> operator()(const ev::ToneOff& e) const {
    return Start(KindOf<ev::ToneOff>())
        .Number("hz", e.hz)
        .Number("ms", e.length / kNanosecondsPerMs)
        .Done();
  }
  std::optional<std::string> operator()(const ev::FadeOutBegins& e) const {
    return Start(KindOf<ev::FadeOutBegins>())
        .Text("phase", "begin")
        .Number("steps", e.steps)
        .Done();
  }
  std::optional<std::string> operator()(const ev::FadeOutEnds&) const {
    return Start(KindOf<ev::FadeOutEnds>()).Text("phase", "end").Done();
  }
  std::optional<std::string> operator()(const ev::NoticeShown&) const {
    return Start(KindOf<ev::NoticeShown>()).Text("phase", "shown").Done();
  }
  std::optional<std::string> operator()(const ev::NoticeCleared&) const {
    return Start(KindOf<ev::NoticeCleared>()).Text("phase", "cleared").Done();
  }
  std::optional<std::string> operator()(const ev::NoticeDropped&) const {
    return Start(KindOf<ev::NoticeDropped>()).Text("phase", "dropped").Done();
  }
  std::optional<std::string> operator()(const ev::Beep& e) const {
    return Start(KindOf<ev::Beep>()).Number("hz", e.hz).Number("ms", e.ms).Done();
  }
  std::optional<std::string> operator()(const ev::Restart&) const {
    return Start(KindOf<ev::Restart>()).Done();
  }
  std::optional<std::string> operator()(const ev::RuntimeError& e) const {
    return Start(KindOf<ev::RuntimeError>()).Number("code", e.code).Done();
  }
  std::optional<std::string> operator()(const ev::Exit& e) const {
    return Start(KindOf<ev::Exit>()).Number("status", e.status).Done();
  }
  std::optional<std::string> operator()(const ev::PowerOff&) const { return std::nullopt; }
  std::optional<std::string> operator()(const ev::KeyTyped& e) const {
    return Start(KindOf<ev::KeyTyped>()).Text("key", e.key).Done();
  }
  std::optional<std::string> operator()(const ev::LimitReached& e) const {
    return Start(KindOf<ev::LimitReached>()).Number("seconds", e.seconds).Done();
  }
};

// The fields of one line as read: a flat object of numbers and texts.
struct Field {
  std::string key;
  bool isText = false;
  std::int64_t number = 0;
  std::string text;
};

class Reader {
 public:
  explicit Reader(std::string_view line) : rest_(line) {}

  bool ReadObject(std::vector<Field>& fields) {
    if (!Take('{')) return false;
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
  char Peek() const { return rest_.empty() ? '\0' : rest_.front(); }
  bool AtEnd() const { return rest_.empty(); }
  bool Take(char c) {
    if (Peek() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }
  bool ReadNumber(std::int64_t& value) {
    const char* end = rest_.data() + rest_.size();
    const auto [ptr, error] = std::from_chars(rest_.data(), end, value);
    if (error != std::errc() || ptr == rest_.data()) return false;
    rest_.remove_prefix(static_cast<std::size_t>(ptr - rest_.data()));
    return true;
  }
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
  bool Has(std::string_view key) const {
    for (const Field& field : fields_) {
      if (field.key == key) return true;
    }
    return false;
  }
  // Every field was asked for: a line with more fields than its kind has is not one of ours.
  bool AllUsed() const { return used_ == fields_.size(); }

 private:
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

template <class Small>
Small Narrow(std::int64_t value) {
  return static_cast<Small>(value);
}

std::optional<ev::Event> EventOf(std::string_view name, Fields& f) {
  if (name == KindOf<ev::ModeSet>()) return ev::ModeSet{Narrow<std::uint8_t>(f.Number("index"))};
  if (name == KindOf<ev::BiosModeSet>())
    return ev::BiosModeSet{Narrow<std::uint16_t>(f.Number("mode"))};
  if (name == KindOf<ev::DisplayBlanked>()) return ev::DisplayBlanked{f.Number("shown") == 0};
  if (name == KindOf<ev::ScreenShown>()) {
    ev::ScreenShown e;
    e.name = f.Text("name");
    e.picture = f.Text("picture");
    return e;
  }
  if (name == KindOf<ev::PictureOpened>()) {
    std::string file = f.Text("name");
    if (f.Number("opened") == 1) return ev::PictureOpened{std::move(file)};
    return ev::PictureFailed{std::move(file), ev::PictureFailure::Unrecorded};
  }
  if (name == KindOf<ev::TextLineDrawn>()) {
    ev::TextLineDrawn e;
    e.record = Narrow<std::int16_t>(f.Number("record"));
    e.fg = Narrow<std::uint8_t>(f.Number("fg"));
    e.bg = Narrow<std::uint8_t>(f.Number("bg"));
    e.x = Narrow<std::int16_t>(f.Number("x"));
    e.y = Narrow<std::int16_t>(f.Number("y"));
    e.bytes = Narrow<std::uint8_t>(f.Number("bytes"));
    e.blink = Narrow<std::uint8_t>(f.Number("blink"));
    return e;
  }
  if (name == KindOf<ev::PromptDrawn>()) {
    return ev::PromptDrawn{Narrow<std::uint8_t>(f.Number("fg")),
                           Narrow<std::uint8_t>(f.Number("bg"))};
  }
  if (name == KindOf<ev::KeyWaitBegins>() || name == KindOf<ev::KeyWaitEnds>()) {
    const std::string wait = f.Text("wait");
    if (wait != "menu" && wait != "ticks") return std::nullopt;
    const ev::Wait kind = wait == "menu" ? ev::Wait::MenuKey : ev::Wait::TicksOrKey;
    if (name == KindOf<ev::KeyWaitBegins>()) {
      const std::uint8_t units =
          kind == ev::Wait::TicksOrKey ? Narrow<std::uint8_t>(f.Number("units")) : 0;
      return ev::KeyWaitBegins{kind, units};
    }
    const std::int64_t key = f.Number("key");
    if (kind == ev::Wait::MenuKey)
      return ev::KeyWaitEnds{kind, key != 0, Narrow<std::uint8_t>(key)};
    return ev::KeyWaitEnds{kind, key == 1, 0};
  }
  if (name == KindOf<ev::KeyTaken>()) return ev::KeyTaken{Narrow<std::uint8_t>(f.Number("code"))};
  if (name == KindOf<ev::ToneOff>()) {
    const auto hz = Narrow<unsigned>(f.Number("hz"));
    return ev::ToneOff{hz, f.Number("ms") * kNanosecondsPerMs};
  }
  if (name == KindOf<ev::FadeOutBegins>()) {
    const std::string phase = f.Text("phase");
    if (phase == "begin") return ev::FadeOutBegins{Narrow<int>(f.Number("steps"))};
    if (phase == "end") return ev::FadeOutEnds{};
    return std::nullopt;
  }
  if (name == KindOf<ev::NoticeShown>()) {
    const std::string phase = f.Text("phase");
    if (phase == "shown") return ev::NoticeShown{};
    if (phase == "cleared") return ev::NoticeCleared{};
    if (phase == "dropped") return ev::NoticeDropped{};
    return std::nullopt;
  }
  if (name == KindOf<ev::Beep>()) {
    return ev::Beep{Narrow<unsigned>(f.Number("hz")), Narrow<unsigned>(f.Number("ms"))};
  }
  if (name == KindOf<ev::Restart>()) return ev::Restart{};
  if (name == KindOf<ev::RuntimeError>()) return ev::RuntimeError{Narrow<int>(f.Number("code"))};
  if (name == KindOf<ev::Exit>()) return ev::Exit{Narrow<int>(f.Number("status"))};
  if (name == KindOf<ev::KeyTyped>()) return ev::KeyTyped{f.Text("key")};
  if (name == KindOf<ev::LimitReached>()) return ev::LimitReached{f.Number("seconds")};
  return std::nullopt;
}

}  // namespace

std::string_view KindName(const events::Event& event) {
  return kKindNames[event.index()];
}

std::optional<std::string> FormatLine(std::int64_t ms, const events::Event& event,
                                      std::string_view wallClock) {
  return std::visit(Formatter{ms, wallClock}, event);
}

std::optional<TimedEvent> ParseLine(std::string_view line) {
  std::vector<Field> read;
  if (!Reader(line).ReadObject(read)) return std::nullopt;
  Fields fields(std::move(read));
  TimedEvent timed;
  timed.ms = fields.Number("t");
  if (fields.Has("clock")) fields.Text("clock");
  const std::string name = fields.Text("event");
  if (!fields.ok()) return std::nullopt;
  std::optional<events::Event> event = EventOf(name, fields);
  if (!event || !fields.ok() || !fields.AllUsed()) return std::nullopt;
  timed.event = std::move(*event);
  return timed;
}

LogFile::~LogFile() {
  if (file_ != nullptr) std::fclose(file_);
}

bool LogFile::Open(const std::string& path) {
  if (file_ != nullptr) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void LogFile::Write(std::string_view line) {
  if (file_ == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
}

void LogFile::Flush() {
  if (file_ != nullptr) std::fflush(file_);
}

}  // namespace hosts::event_log
