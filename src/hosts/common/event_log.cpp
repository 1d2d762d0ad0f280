#include "hosts/common/event_log.hpp"

#include <array>
#include <type_traits>
#include <variant>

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
    "texts",           // TextsRead
    "exit",            // Exit
    "",                // PowerOff
    "key-typed",       // KeyTyped
    "limit",           // LimitReached
    "start",           // RunStarted
    "guide",           // GuideSwitched
    "spoken",          // Spoken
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
  std::optional<std::string> operator()(const ev::TextsRead& e) const {
    Line line = Start(KindOf<ev::TextsRead>());
    line.Text("file", e.file).Number("used", e.faults.empty() ? 1 : 0);
    if (e.faults.empty()) {
      line.Number("screens", e.screens).Number("lines", e.lines);
    } else {
      line.Number("faults", static_cast<int>(e.faults.size())).Text("first", e.faults.front());
    }
    return line.Done();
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
  std::optional<std::string> operator()(const ev::RunStarted& e) const {
    return Start(KindOf<ev::RunStarted>()).Text("pictures", e.pictures).Done();
  }
  std::optional<std::string> operator()(const ev::GuideSwitched& e) const {
    return Start(KindOf<ev::GuideSwitched>()).Number("on", e.on ? 1 : 0).Done();
  }
  std::optional<std::string> operator()(const ev::Spoken& e) const {
    return Start(KindOf<ev::Spoken>())
        .Text("text", e.text)
        .Number("start", e.startMs)
        .Number("end", e.endMs)
        .Done();
  }
};

}  // namespace

std::string_view KindName(const events::Event& event) {
  return kKindNames[event.index()];
}

std::optional<std::string> FormatLine(std::int64_t ms, const events::Event& event,
                                      std::string_view wallClock) {
  return std::visit(Formatter{ms, wallClock}, event);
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
