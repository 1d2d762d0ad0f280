/*
 * Parses a booth's text file into a Booth, or into a list of faults that each carry a line and
 * column. The Reader handles one line at a time, gathers the screens in a pending form, and checks
 * at the end what needs the whole file: pictures, the items' targets and the layout. Reading goes
 * on after a fault, so one run can report several. The screens reach the result only when there is
 * no fault, so a caller must look at the faults before using the booth.
 */
#include "kiosk/presentation/booth_file.hpp"

#include <cctype>
#include <charconv>
#include <optional>
#include <set>

#include "kiosk/presentation/booth_layout.hpp"
#include "kiosk/presentation/booth_text.hpp"

namespace presentation {

namespace {

// The fault message in ReadSection names this limit too, so change both together.
constexpr std::size_t kMaxNameLength = 32;

// A place in the file, kept by value because some faults are found only after the reader has gone
// on to later lines.
struct Where {
  int line = 0;
  int column = 0;
};

// The target stays a name until ResolveItems, because its section may stand further down the file.
struct PendingItem {
  std::uint8_t key = 0;
  std::string target;
  Where targetAt;
};

// items and itemLines grow together, and places grows with screen.lines: the same index must mean
// the same item or line in each. The two flags are needed because a prompt has default colours, so
// its value cannot tell whether the file set it.
struct PendingScreen {
  BoothScreen screen;
  Where at;
  bool pictureSet = false;
  bool promptSet = false;
  std::vector<PendingItem> items;  // one per item line, in order
  std::vector<int> itemLines;      // the screen's line each item blinks
  std::vector<LinePlace> places;   // where each line is written, for the layout check
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The words of s split at spaces, each with its offset into s.
std::vector<std::pair<std::size_t, std::string_view>> Words(std::string_view s) {
  // "item 1 GreetingMenu" gives the offsets 0, 5 and 7; with them a fault can point at the very
  // word. The words are views into s and live no longer than its text.
  std::vector<std::pair<std::size_t, std::string_view>> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    if (i > start) words.push_back({start, s.substr(start, i - start)});
  }
  return words;
}

bool IsScreenName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  // The cast matters: std::isalpha is undefined for negative values, which the bytes of UTF-8 text
  // can be where char is signed.
  if (std::isalpha(static_cast<unsigned char>(name[0])) == 0) return false;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

// A DOS file name in the current folder: up to 8 letters, digits, '_' or '-', then a dot and
// up to 3 of them. Nothing that could name another folder.
bool IsDosFileName(std::string_view name) {
  auto ok = [](std::string_view part, std::size_t most) {
    if (part.empty() || part.size() > most) return false;
    for (char c : part) {
      if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_' && c != '-') return false;
    }
    return true;
  };
  // Splits at the first dot, so in "A.B.C" the second dot falls into the extension and is refused.
  // "SEA." is refused for its empty extension, while "SEA" without a dot is accepted.
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return ok(name, 8);
  return ok(name.substr(0, dot), 8) && ok(name.substr(dot + 1), 3);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Serves for one text: Read moves the result out, so call it once. The text is held as a view and
// must outlive the reader.
class Reader {
 public:
  Reader(std::string_view text, bool specials) : text_(text), specials_(specials) {
    // What the file leaves out stays as built in.
    result_.booth.menuPrompt = BuiltInBooth().menuPrompt;
    result_.booth.pageEnd = BuiltInBooth().pageEnd;
    result_.booth.notice = BuiltInBooth().notice;
  }

  BoothReading Read() {
    std::size_t start = 0;
    int number = 0;
    while (start <= text_.size()) {
      std::size_t end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(start, end - start);
      // A '\r' does not count as a space here; left on, it would become part of the last word, and
      // a picture's name would be refused for it.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++number;
      if (number == 1 && line.starts_with("\xEF\xBB\xBF")) {
        line.remove_prefix(3);  // the byte-order mark some editors write
      }
      ReadLine(line, number);
      if (end == text_.size()) break;
      start = end + 1;
    }
    Finish();
    return std::move(result_);
  }

 private:
  // Returns nothing, so that a method can report and leave in one statement, as in "return
  // Fault(...)".
  void Fault(Where at, std::string message) {
    result_.faults.push_back({at.line, at.column, std::move(message)});
  }
  // The offset counts bytes in the current line, so a value's position must have valueAt added
  // before it comes here.
  Where At(std::size_t offset) const { return {lineNumber_, ColumnOf(line_, offset)}; }

  void ReadLine(std::string_view line, int number) {
    line_ = line;
    lineNumber_ = number;
    std::size_t first = 0;
    while (first < line.size() && IsSpace(line[first])) ++first;
    // Only a '#' that begins the line makes a comment; one inside a text is drawn like any other
    // character.
    if (first == line.size() || line[first] == '#') return;
    if (line[first] == '[') return ReadSection(first);
    // The first '=' divides the line, so a text may hold more of them. Headings have been dealt
    // with above and may contain one too.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return Fault(At(first),
                   "expected 'setting = value', a [screen] or a # comment: correct or remove "
                   "this line");
    }
    ReadSetting(first, equals);
  }

  // A faulty heading still opens a screen, so that its settings are not taken for those of
  // the screen before it.
  void ReadSection(std::size_t open) {
    const std::string_view rest = Trimmed(line_.substr(open));
    // rest begins with '[', so it is never empty. A lone '[' gives a name of length 1 - 1 = 0, and
    // "[]" one of 2 - 2 = 0; the first lacks its bracket and the second fails as a name.
    const bool closed = rest.back() == ']';
    const std::string_view name = Trimmed(rest.substr(1, rest.size() - (closed ? 2 : 1)));
    if (!closed) {
      Fault(At(open), "a screen's name must end with ']'");
    } else if (!IsScreenName(name)) {
      Fault(At(open + 1), "'" + std::string(name) +
                              "' is not a screen name: use up to 32 letters and digits, "
                              "starting with a letter");
    } else {
      // Names are compared with their case, so "Menu1" and "menu1" are two screens.
      for (const PendingScreen& s : screens_) {
        if (s.screen.name != name) continue;
        Fault(At(open + 1), "a screen named '" + std::string(name) + "' is already on line " +
                                std::to_string(s.at.line) + ": give this one another name");
        break;
      }
    }
    PendingScreen screen;
    screen.screen.name = std::string(name);
    screen.at = At(open);
    screens_.push_back(std::move(screen));
  }

  void ReadSetting(std::size_t first, std::size_t equals) {
    const std::string_view key = line_.substr(first, equals - first);
    const auto words = Words(key);
    const std::size_t valueAt = equals + 1;
    const std::string_view value = line_.substr(valueAt);
    // Setting names are read without regard to case or to the width of the gap: "Menu   PROMPT"
    // becomes "menu prompt". An item's target is taken from the line as written, because screen
    // names keep their case.
    const std::string name = words.empty() ? std::string() : Lower(words[0].second);
    const std::string whole = words.size() == 2 ? name + " " + Lower(words[1].second) : name;
    if (screens_.empty()) {
      BoothText* text = nullptr;
      if (whole == "menu prompt") text = &result_.booth.menuPrompt;
      if (whole == "page prompt") text = &result_.booth.pageEnd;
      if (whole == "notice") text = &result_.booth.notice;
      if (text == nullptr) {
        return Fault(At(first), "'" + std::string(Trimmed(key)) +
                                    "' is not a setting before the first screen: use "
                                    "'menu prompt', 'page prompt' or 'notice', or begin a "
                                    "[screen]");
      }
      // The built-in text gives way only to one that can be encoded and fits its place on the
      // screen.
      if (const auto read = ReadText(value, valueAt, true)) {
        if (!CheckPromptWidth(*read, whole, valueAt)) return;
        *text = *read;
      }
      return;
    }
    // The reference holds for the whole call, since only ReadSection adds to screens_.
    PendingScreen& screen = screens_.back();
    if (whole == "picture") return ReadPicture(screen, value, valueAt);
    if (whole == "prompt") return ReadPrompt(screen, value, valueAt);
    if (whole == "title" || whole == "line")
      return ReadTextLine(screen, whole == "title", value, valueAt);
    if (name == "item") {
      if (words.size() != 3) {
        return Fault(At(first),
                     "an item is written 'item KEY SCREEN = ...', for example "
                     "'item 1 GreetingMenu = ...'");
      }
      const std::string_view key = words[1].second;
      // The key is kept as its character, not its value: '1' is stored as 49, as in the built-in
      // table.
      if (key.size() != 1 || key[0] < '1' || key[0] > '9') {
        return Fault(At(first + words[1].first),
                     "'" + std::string(key) + "' is not an item's key: use a digit from 1 to 9");
      }
      for (const PendingItem& item : screen.items) {
        if (item.key == key[0]) {
          return Fault(At(first + words[1].first),
                       "key " + std::string(key) + " already opens " + item.target +
                           " on this screen: give this item another digit");
        }
      }
      // ReadTextLine reports its own faults and returns nothing, so a longer list is the sign that
      // it accepted the line. Without this check a refused line would leave an item whose
      // itemLines entry points at no line or at a later one.
      const std::size_t linesBefore = screen.screen.lines.size();
      ReadTextLine(screen, false, value, valueAt);
      if (screen.screen.lines.size() == linesBefore) return;
      screen.items.push_back({static_cast<std::uint8_t>(key[0]), std::string(words[2].second),
                              At(first + words[2].first)});
      screen.itemLines.push_back(static_cast<int>(linesBefore));
      return;
    }
    Fault(At(first), "'" + std::string(Trimmed(key)) +
                         "' is not a setting of a screen: use picture, prompt, title, line or "
                         "item");
  }

  void ReadPicture(PendingScreen& screen, std::string_view value, std::size_t valueAt) {
    const std::string_view name = Trimmed(value);
    // An empty value has no first character to point at; the fault then goes to the place just
    // after the '='.
    const std::size_t at = valueAt + (value.find_first_not_of(" \t") == std::string_view::npos
                                          ? 0
                                          : value.find_first_not_of(" \t"));
    if (screen.pictureSet) return Fault(At(at), "this screen's picture is already set: keep one");
    if (!IsDosFileName(name)) {
      return Fault(At(at), "'" + std::string(name) +
                               "' is not a DOS file name: use up to 8 letters or digits, a dot "
                               "and up to 3 (such as SEA.PCX), in the pictures folder");
    }
    screen.pictureSet = true;
    screen.screen.picture = std::string(name);
  }

  // Whole numbers 0 to 255, as many as wanted, before any text; each fault at its word.
  std::optional<std::vector<std::uint8_t>> ReadNumbers(std::string_view value, std::size_t valueAt,
                                                       std::size_t wanted, const char* what) {
    const auto words = Words(value);
    std::vector<std::uint8_t> numbers;
    bool ok = true;
    for (const auto& [offset, word] : words) {
      unsigned n = 0;
      const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
      // Each test refuses something different: the error catches words such as "abc" or "-1" and
      // numbers too big for unsigned, the end pointer catches "12a", and the last test catches 256
      // and up.
      if (error != std::errc() || end != word.data() + word.size() || n > 255) {
        Fault(At(valueAt + offset), "'" + std::string(word) + "' is not a number from 0 to 255");
        ok = false;
        continue;
      }
      numbers.push_back(static_cast<std::uint8_t>(n));
    }
    // The count is judged only when every word was a number; otherwise one bad word would be
    // reported a second time as a missing number.
    if (ok && numbers.size() != wanted) {
      Fault(At(valueAt), std::string("expected ") + what);
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
    return numbers;
  }

  // A screen without this setting keeps the defaults of BoothScreen, 15 on 100.
  void ReadPrompt(PendingScreen& screen, std::string_view value, std::size_t valueAt) {
    if (screen.promptSet)
      return Fault(At(valueAt), "this screen's prompt is already set: keep one");
    const auto numbers = ReadNumbers(value, valueAt, 2, "two colours, FG BG, such as 15 100");
    if (!numbers) return;
    screen.promptSet = true;
    screen.screen.promptFg = (*numbers)[0];
    screen.screen.promptBg = (*numbers)[1];
  }

  // The text between the first and the last '"' of value; alone says whether nothing but
  // spaces may stand before it.
  std::optional<BoothText> ReadText(std::string_view value, std::size_t valueAt, bool alone,
                                    std::size_t* openAt = nullptr) {
    // Searching from both ends lets the text itself contain '"'. When both searches meet at the
    // same place there is a single quote, which is reported where it stands.
    const std::size_t open = value.find('"');
    const std::size_t close = value.rfind('"');
    if (open == std::string_view::npos || open == close) {
      Fault(At(valueAt + (open == std::string_view::npos ? 0 : open)),
            "the text must stand between two '\"'");
      return std::nullopt;
    }
    if (!Trimmed(value.substr(close + 1)).empty()) {
      Fault(At(valueAt + value.find_first_not_of(" \t", close + 1)),
            "nothing may follow the text's closing '\"': remove it");
      return std::nullopt;
    }
    if (alone && !Trimmed(value.substr(0, open)).empty()) {
      Fault(At(valueAt), "only a text between two '\"' goes here");
      return std::nullopt;
    }
    // Set before the text is encoded, so it is meaningful only to a caller that also got a text
    // back.
    if (openAt != nullptr) *openAt = valueAt + open;
    const std::string_view words = value.substr(open + 1, close - open - 1);
    const EncodedText encoded = EncodeBoothText(words, specials_);
    // fault.at counts from the first character of the text, so the start of the value and the
    // opening quote are added to reach the column in the line.
    for (const TextFault& fault : encoded.faults) {
      Fault(At(valueAt + open + 1 + fault.at), fault.message);
    }
    // The limit applies to the encoded bytes, not to those in the file: a Hangul syllable takes
    // three in UTF-8 but two here. Both this fault and those above are reported before the text is
    // given up.
    if (encoded.bytes > 255) {
      Fault(At(valueAt + open + 1), "the text is " + std::to_string(encoded.bytes) +
                                        " bytes in the kiosk's code; a line holds 255: shorten "
                                        "it");
      return std::nullopt;
    }
    if (!encoded.faults.empty()) return std::nullopt;
    // The Johab text keeps the padding spaces that line the panels up, while the words lose them;
    // Padded in booth_export.cpp puts them back from the Johab.
    return BoothText{encoded.johab, std::string(Trimmed(words))};
  }

  // The notice is drawn over the snow box and so has a check of its own; the two prompts share the
  // other. An empty string means that the text fits.
  bool CheckPromptWidth(const BoothText& text, const std::string& which, std::size_t valueAt) {
    const std::string fault = which == "notice" ? NoticeFault(text.text) : PromptFault(text.text);
    if (fault.empty()) return true;
    Fault(At(valueAt), fault);
    return false;
  }

  void ReadTextLine(PendingScreen& screen, bool title, std::string_view value,
                    std::size_t valueAt) {
    const std::size_t firstNumber = value.find_first_not_of(" \t");
    if (title && (screen.screen.hasTitle || !screen.screen.lines.empty())) {
      return Fault(At(valueAt + firstNumber),
                   screen.screen.hasTitle ? "this screen already has a title: keep one"
                                          : "the title must come before the screen's other lines");
    }
    // Tested before the numbers are read: without an opening quote there is no end to them, and
    // each word of the text would be reported as a bad number.
    const std::size_t open = value.find('"');
    if (open == std::string_view::npos || value.rfind('"') == open) {
      return Fault(At(valueAt + (open == std::string_view::npos ? 0 : open)),
                   "the text must stand between two '\"'");
    }
    const auto numbers =
        ReadNumbers(value.substr(0, open), valueAt, 6,
                    "six numbers before the text: COL ROW FG BG ROWDELAY AFTERDELAY");
    // The text is read even when the numbers failed, so that the faults of both show up in one
    // run.
    std::size_t openAt = 0;
    const auto text = ReadText(value, valueAt, false, &openAt);
    if (!numbers || !text) return;
    const auto& n = *numbers;
    // Only accepted lines take a number, and the count runs on across screens as in the built-in
    // booth: after a main menu of 5 lines, the next screen's first line is number 5.
    BoothLine line{{n[0], n[1], n[2], n[3], n[4], n[5], text->text}, text->words, lineCount_++};
    // The check at the top lets a title through only while lines is empty, so it always becomes
    // lines[0], where the drawing expects it.
    if (title) screen.screen.hasTitle = true;
    screen.screen.lines.push_back(std::move(line));
    screen.places.push_back(
        {lineNumber_, ColumnOf(line_, valueAt + firstNumber), ColumnOf(line_, openAt + 1)});
  }

  void Finish() {
    // The steps below use screens_[0], so a file without a section must stop here.
    if (screens_.empty()) {
      Fault({lineNumber_, 1}, "the file has no screen: begin one with [MainMenu]");
      return;
    }
    for (PendingScreen& s : screens_) {
      if (!s.pictureSet) {
        Fault(s.at, "screen " + s.screen.name + " has no picture: add 'picture = NAME.PCX'");
      }
    }
    // Must come before the layout check: it fills screen.items, and until then every screen would
    // look like a page to IsPage.
    ResolveItems();
    for (std::size_t i = 0; i < screens_.size(); ++i) {
      for (const LayoutFault& fault : CheckLayout(screens_[i].screen, i == 0, screens_[i].places)) {
        Fault({fault.line, fault.column}, fault.message);
      }
    }
    // With any fault the booth is left without screens, so a half-read tree cannot be taken for a
    // whole one.
    if (!result_.faults.empty()) return;
    for (PendingScreen& s : screens_) result_.booth.screens.push_back(std::move(s.screen));
  }

  // Turns target names into indices and makes sure the screens form a tree with the main menu as
  // its root. openedBy holds, for each screen, the index of the screen whose item opens it, or -1;
  // the rule of a single opener gives each page one way back up, which KeysTo relies on.
  void ResolveItems() {
    std::vector<int> openedBy(screens_.size(), -1);
    for (std::size_t from = 0; from < screens_.size(); ++from) {
      PendingScreen& s = screens_[from];
      for (std::size_t k = 0; k < s.items.size(); ++k) {
        const PendingItem& item = s.items[k];
        int target = -1;
        for (std::size_t i = 0; i < screens_.size(); ++i) {
          if (screens_[i].screen.name == item.target) target = static_cast<int>(i);
        }
        if (target < 0) {
          Fault(item.targetAt, "there is no screen named '" + item.target + "': add a section [" +
                                   item.target + "] or correct the name");
          continue;
        }
        // The root must have no opener, or the way up from a screen would never end there.
        if (target == 0) {
          Fault(item.targetAt,
                "an item cannot open the main menu: every screen goes back to "
                "it by itself");
          continue;
        }
        // This also refuses two items of the same menu that open one screen.
        if (openedBy[target] >= 0) {
          Fault(item.targetAt, item.target + " is already opened from " +
                                   screens_[openedBy[target]].screen.name +
                                   ": make a screen of its own for this item");
          continue;
        }
        openedBy[target] = static_cast<int>(from);
        s.screen.items.push_back({item.key, s.itemLines[k], target});
      }
    }
    // Looks at the items as read, not as resolved: a main menu whose only item names an unknown
    // screen already has its fault and is not also said to have no item.
    if (screens_[0].items.empty()) {
      Fault(screens_[0].at,
            "the main menu (the first screen) has no item: add 'item 1 SCREEN = ...'");
    }
    // Each screen has at most one opener; those that the main menu does not reach stand
    // alone or in a loop of their own.
    std::vector<bool> reached(screens_.size(), false);
    reached[0] = true;
    // Repeats until a pass adds nothing, because an opener may stand later in the file than the
    // screen it opens. If 0 opens 2 and 2 opens 1, the first pass reaches 2, the second 1, and the
    // third ends the loop.
    for (bool more = true; more;) {
      more = false;
      for (std::size_t i = 1; i < screens_.size(); ++i) {
        if (!reached[i] && openedBy[i] >= 0 && reached[openedBy[i]]) reached[i] = more = true;
      }
    }
    for (std::size_t i = 1; i < screens_.size(); ++i) {
      if (reached[i]) continue;
      // No opener means that the screen was never named by an accepted item; an opener that is
      // itself unreached means a loop, or a branch hanging from a screen that stands alone.
      Fault(screens_[i].at, openedBy[i] < 0
                                ? "no item opens " + screens_[i].screen.name +
                                      ": add an item that opens it, or remove the screen"
                                : screens_[i].screen.name +
                                      " cannot be reached from the main menu (its items go "
                                      "round in a loop): open it from a screen the main menu "
                                      "reaches");
    }
  }

  std::string_view text_;
  bool specials_;
  // The line being read, which At measures columns in; ReadLine sets it together with lineNumber_
  // before any setting is handled.
  std::string_view line_;
  int lineNumber_ = 0;
  int lineCount_ = 0;
  std::vector<PendingScreen> screens_;
  BoothReading result_;
};

}  // namespace

// The sentence has no subject, so that it can follow the name of the file.
std::string TooLargeBoothFile(std::uint64_t size) {
  return "is " + std::to_string(size) + " bytes; a texts file holds at most " +
         std::to_string(kMaxBoothFileSize) + ": is it the right file?";
}

BoothReading ReadBoothFile(std::string_view text, bool specials) {
  if (text.size() > kMaxBoothFileSize) {
    BoothReading refused;
    refused.faults.push_back({1, 1, TooLargeBoothFile(text.size())});
    return refused;
  }
  Reader reader(text, specials);
  BoothReading reading = reader.Read();
  return reading;
}

// Gives "BOOTH.TXT:12:5: message", the form in which many compilers report and many editors can
// jump to the place.
std::string Describe(std::string_view fileName, const BoothFault& fault) {
  return std::string(fileName) + ":" + std::to_string(fault.line) + ":" +
         std::to_string(fault.column) + ": " + fault.message;
}

}  // namespace presentation
