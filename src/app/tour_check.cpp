/*
 * Judges the kiosk's pictures, fonts and text colours, partly from the files and partly by
 * following the kiosk's events while it runs. CheckPictureFiles goes first and fills
 * pictureUsable_ and brokenFonts_, which the colour and font checks consult later. OnEvent then
 * keeps track of the current screen and picture, and judges the screen's texts against the DAC
 * once its picture is open. Findings gather in three lists, which Report prints at the end
 * together with what the run never reached. JudgePictureFile and ScreenPictures give the picture
 * verdicts and the list of pictures without a Check or a run.
 */
#include "app/tour_check.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <span>
#include <variant>

#include "app/contrast.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/pictures/picture_loader.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/screen_colours.hpp"
#include "pc/chips/dac.hpp"
#include "pc/dos/dos.hpp"

namespace tour {

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The largest file a 640 x 480 PCX can take, 24-bit colour included (whose kind the check
// names): the header, three planes of every row with each byte coded as a run of one (two
// bytes), a palette's marker and colours. A larger file is refused by its size alone.
constexpr std::uint32_t kLargestPictureBytes = 128 + 3 * 2 * kScreenWidth * kScreenHeight + 1 + 768;
// A 256-colour palette is the file's last 768 bytes, after a marker byte of 0Ch.
constexpr std::uint8_t kPaletteMarker = 0x0C;

struct FontFile {
  std::string_view name;
  // The glyph store's flag for this font, held as a pointer to member so that NoteFonts can go
  // through the table in one loop; it takes 0 to mean that the font was rejected.
  std::uint8_t hangul::GlyphStoreRecord::*ready;
};

constexpr FontFile kFontFiles[] = {
    {"HSpe.Fnt", &hangul::GlyphStoreRecord::symbolsReady},
    {"Special.Fnt", &hangul::GlyphStoreRecord::specialsReady},
    {"HanJa.Fnt", &hangul::GlyphStoreRecord::hanjaReady},
};

// Holds copies of the booth's strings, unlike the pairs of ScreenPictures, which are views into
// the booth.
struct Screen {
  std::string name;
  std::string picture;
};

std::vector<Screen> AllScreens() {
  const presentation::Booth& booth = presentation::CurrentBooth();
  std::vector<Screen> screens;
  for (int index : presentation::ScreensInCheckOrder(booth)) {
    screens.push_back({booth.screens[index].name, booth.screens[index].picture});
  }
  return screens;
}

// Also a marker: JudgePictureFile sets its remedy flag when an error ends with exactly these
// words, so a message that gives this advice must have it last.
const std::string kConvert = "convert it with kiosk-picture";

struct PictureVerdict {
  std::string error;  // empty: the kiosk shows it
  std::string note;
};

// What the loader would make of the file when it opens a scene with it.
PictureVerdict JudgePicture(std::span<const std::uint8_t> file) {
  using Problem = pictures::PictureInspection::Problem;
  const pictures::PictureInspection seen = pictures::InspectPicture(file, kScreenHeight);
  PictureVerdict verdict;
  // Each problem returns at once; only a picture the loader can decode reaches the checks of
  // palette marker and size below.
  switch (seen.problem) {
    case Problem::TooShortForHeader:
      verdict.error = "is too short for a PCX header (" + std::to_string(file.size()) +
                      " bytes); the kiosk would stop with Runtime error 100";
      return verdict;
    case Problem::NotPcx:
      verdict.error = "is not a PCX picture (its first byte is not 0Ah); " + kConvert;
      return verdict;
    case Problem::TooShortForPalette:
      verdict.error =
          "is too short to hold its 256-colour palette; the kiosk would stop with "
          "Runtime error 100";
      return verdict;
    case Problem::KindNotDrawn:
      verdict.error = "is a kind of PCX the kiosk does not draw (" +
                      std::to_string(seen.bitsPerPixel) + " bits a pixel, " +
                      std::to_string(seen.planes) + " planes); " + kConvert;
      return verdict;
    case Problem::SeveralPlanes:
      verdict.error = "is a PCX of 8 bits a pixel in " + std::to_string(seen.planes) +
                      " planes (24-bit colour), which the kiosk shows as garbage; " + kConvert;
      return verdict;
    case Problem::ImageDataEnds:
      verdict.error = "has image data for only " + std::to_string(seen.rowsDecoded) + " of the " +
                      std::to_string(seen.rowsWanted) + " rows the screen shows";
      return verdict;
    case Problem::None:
      break;
  }
  // An empty palette leaves nothing to check. With 768 bytes of palette the marker belongs at size
  // - 769, which is index 9231 in a file of 10000 bytes.
  if (!seen.palette.empty() && file[file.size() - seen.palette.size() - 1] != kPaletteMarker) {
    verdict.error =
        "has no palette marker (0Ch) 769 bytes before its end: its palette is cut "
        "short or shifted, and every colour would be wrong";
    return verdict;
  }
  // xMax and yMax are the last column and row, so a full screen has 639 and 479. A picture with
  // 319 and 199 is reported as 320 x 200, with the rest of the screen keeping what was there.
  if (seen.xMax + 1 != kScreenWidth || seen.yMax + 1 != kScreenHeight) {
    const bool smaller = seen.xMax + 1 <= kScreenWidth && seen.yMax + 1 <= kScreenHeight;
    verdict.error = "is " + std::to_string(seen.xMax + 1) + " x " + std::to_string(seen.yMax + 1) +
                    ", not the screen's 640 x 480 (" +
                    (smaller ? "the rest of the screen keeps what was there"
                             : "only its top left part is shown") +
                    "); " + kConvert;
  }
  return verdict;
}

std::string Rgb(const std::uint8_t* c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) +
         ")";
}

}  // namespace

// Straight-line distance between two DAC colours, each component masked to the 6 bits the DAC
// uses; it runs from 0 to about 109, black to white. For (63, 0, 0) and (60, 4, 0) the differences
// are 3, -4 and 0, which gives 5.
double ColourDistance(const std::uint8_t* a, const std::uint8_t* b) {
  double sum = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = static_cast<double>(a[k] & 63) - static_cast<double>(b[k] & 63);
    sum += d * d;
  }
  return std::sqrt(sum);
}

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for a negative value, which a byte above 7Fh becomes
    // where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> CheckScript() {
  // The warm-boot notice first, while the main menu waits; then give it time to end before
  // the next key, which it would otherwise swallow.
  std::vector<std::string> script = {"Ctrl+Alt+Del", "wait=3"};
  // Every page in table order, by the keys that lead to it; each visit returns to the main
  // menu.
  const presentation::Booth& booth = presentation::CurrentBooth();
  for (std::size_t i = 1; i < booth.screens.size(); ++i) {
    if (!booth.screens[i].IsPage()) continue;
    // These keys count from the main menu, so each path works only because the Space after the one
    // before has led back there.
    for (std::string& key : presentation::KeysTo(booth, static_cast<int>(i))) {
      script.push_back(std::move(key));
    }
    script.push_back("Space");  // ends the page's hold
  }
  script.push_back("Esc");
  return script;
}

void Check::Error(std::string text) {
  // The three lists share said_, so a text raised on several visits is kept once, in the list that
  // had it first. The insert copies the text and so has to come before the move.
  if (said_.insert(text).second) errors_.push_back(std::move(text));
}

void Check::Warning(std::string text) {
  if (said_.insert(text).second) warnings_.push_back(std::move(text));
}

void Check::Note(std::string text) {
  if (said_.insert(text).second) notes_.push_back(std::move(text));
}

// Returns the names of the files that are there but will not do; a missing picture is an error
// too, but leaves nothing to leave out. Call this before events arrive: CheckColours looks names
// up with operator[], which enters an unknown picture as unusable, and the loop here would then
// skip it.
std::vector<std::string> Check::CheckPictureFiles() {
  std::vector<std::string> leaveOut;
  for (const Screen& screen : AllScreens()) {
    const std::string name(screen.picture);
    // Screens that share a picture get one verdict, reported under the first of them.
    if (pictureUsable_.contains(name)) continue;
    const pc::dos::FileHandle file = pc::dos::OpenForReading(name);
    if (file == pc::dos::kNoFile) {
      pictureUsable_[name] = false;
      Error(name + " (" + std::string(screen.name) + ") cannot be opened: missing or unreadable");
      continue;
    }
    const std::uint32_t size = pc::dos::FileSize(file);
    // The size is tested before the buffer is made, so an oversized file is never read into
    // memory.
    if (size > kLargestPictureBytes) {
      pc::dos::Close(file);
      pictureUsable_[name] = false;
      Error(name + " (" + std::string(screen.name) + ") is " + std::to_string(size) +
            " bytes, more than any 640 x 480 picture can take (" +
            std::to_string(kLargestPictureBytes) + ")");
      leaveOut.push_back(name);
      continue;
    }
    std::vector<std::uint8_t> bytes(size);
    if (!bytes.empty()) {
      pc::dos::Seek(file, 0);
      pc::dos::BlockRead(file, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    pc::dos::Close(file);
    const PictureVerdict verdict = JudgePicture(bytes);
    pictureUsable_[name] = verdict.error.empty();
    if (!verdict.error.empty()) {
      Error(name + " (" + std::string(screen.name) + ") " + verdict.error);
      leaveOut.push_back(name);
    }
    if (!verdict.note.empty()) Note(name + " " + verdict.note);
  }
  // A font file shorter than its header stops the kiosk when it starts.
  for (const FontFile& font : kFontFiles) {
    const pc::dos::FileHandle file = pc::dos::OpenForReading(font.name);
    // Absence is no error here; NoteFonts mentions it later.
    if (file == pc::dos::kNoFile) continue;
    const std::uint32_t size = pc::dos::FileSize(file);
    pc::dos::Close(file);
    if (size < hangul::FontHeaderSize) {
      Error(std::string(font.name) + " is only " + std::to_string(size) +
            " bytes; the kiosk would stop with Runtime error 100 at start-up");
      // Remembered so that NoteFonts does not remark on the same file again.
      brokenFonts_.insert(std::string(font.name));
      leaveOut.push_back(std::string(font.name));
    }
  }
  return leaveOut;
}

// Tells a font file that is absent from one that is there but was rejected. OnEvent calls it at
// the first ScreenShown, when the kiosk has started and the ready flags can be read, and
// fontsNoted_ keeps it to one call.
void Check::NoteFonts() {
  fontsNoted_ = true;
  for (const FontFile& font : kFontFiles) {
    if (brokenFonts_.contains(std::string(font.name))) continue;
    const pc::dos::FileHandle file = pc::dos::OpenForReading(font.name);
    const bool present = file != pc::dos::kNoFile;
    if (present) pc::dos::Close(file);
    if (!present) {
      Note(std::string(font.name) + " is absent; its characters draw as the missing glyph");
    } else if (hangul::GlyphStore.*font.ready == 0) {
      Note(std::string(font.name) + " was rejected (its size or header does not fit)");
    }
  }
}

void Check::CheckColours(std::string_view what, int fg, int bg, bool flash) {
  if (!pictureOpened_ || !pictureUsable_[picture_]) return;  // reported with the picture
  const pc::dac::Registers& dac = pc::dac::Colours();
  // Three bytes a colour: colour 15 starts at byte 45.
  const std::uint8_t* f = &dac[static_cast<std::size_t>(fg) * 3];
  const std::uint8_t* b = &dac[static_cast<std::size_t>(bg) * 3];
  const double distance = ColourDistance(f, b);
  const double ratio = ContrastRatio(f, b);
  // A blink's flash is judged only as the same or nearly the same colour: it is not read.
  const bool judged = !flash;
  // Ordinary text must pass both tests, distance and contrast; a flash passes on distance alone.
  if (distance >= kNearlySameDistance && (!judged || ratio >= kWantedContrast)) return;
  const std::uint8_t fc[3] = {static_cast<std::uint8_t>(f[0] & 63),
                              static_cast<std::uint8_t>(f[1] & 63),
                              static_cast<std::uint8_t>(f[2] & 63)};
  const std::uint8_t bc[3] = {static_cast<std::uint8_t>(b[0] & 63),
                              static_cast<std::uint8_t>(b[1] & 63),
                              static_cast<std::uint8_t>(b[2] & 63)};
  const std::string pair = screen_ + ": " + std::string(what) + " is colour " + std::to_string(fg) +
                           " on colour " + std::to_string(bg);
  const std::string colours = picture_ + "'s palette: " + Rgb(fc) + " on " + Rgb(bc);
  // This does not end the method: text that is nearly its ground's colour and also too low in
  // contrast gets both errors.
  if (distance < kNearlySameDistance) {
    Error(pair + ", " + (distance == 0 ? "the same" : "nearly the same") + " in " + colours);
  }
  char text[64];
  std::snprintf(text, sizeof text, "a contrast of %.2f:1", ratio);
  if (!judged) return;
  // By the limits the messages name, a ratio of 2.8 is an error and 3.8 a warning.
  if (ratio < kLeastContrast) {
    Error(pair + ", " + text + " (at least 3:1 is needed) in " + colours);
  } else if (ratio < kWantedContrast) {
    Warning(pair + ", " + text + " (4.5:1 is wanted) in " + colours);
  }
}

void Check::OnEvent(const events::Event& event) {
  namespace events = events;
  if (const auto* shown = std::get_if<events::ScreenShown>(&event)) {
    if (!fontsNoted_) NoteFonts();
    screen_ = shown->name;
    picture_ = shown->picture;
    // Until the new picture opens, the DAC may still hold the colours of the screen before, so
    // CheckColours stays silent.
    pictureOpened_ = false;
    visited_.insert(screen_);
  } else if (std::holds_alternative<events::PictureOpened>(event)) {
    // Set before the loop, because CheckColours returns at once while it is false.
    pictureOpened_ = true;
    // Every text the screen draws, judged in the palette the picture has just put in the DAC;
    // the picture converter keeps the same indices.
    for (const auto& t : presentation::FindScreenColours(screen_).texts) {
      CheckColours(t.what, t.fg, t.bg, t.flash);
    }
  } else if (std::holds_alternative<events::PictureFailed>(event)) {
    pictureOpened_ = false;
  } else if (std::holds_alternative<events::NoticeShown>(event)) {
    noticeShown_ = true;
  } else if (const auto* texts = std::get_if<events::TextsRead>(&event)) {
    for (const std::string& fault : texts->faults) Error(fault);
    // One more error for the file, since even a single fault costs the booth all of its own texts.
    if (!texts->faults.empty()) {
      Error(texts->file + " is refused as a whole: the kiosk shows its built-in texts");
    }
  }
}

PictureJudgement JudgePictureFile(std::span<const std::uint8_t> file) {
  PictureVerdict verdict = JudgePicture(file);
  // Worked out before the return moves the error away; an empty error gives false.
  const bool remedy = verdict.error.ends_with(kConvert);
  return {std::move(verdict.error), std::move(verdict.note), remedy};
}

// Pairs of screen name and picture name. A picture that several screens use comes once for each,
// so callers that want it once drop the repeats themselves.
std::vector<std::pair<std::string_view, std::string_view>> ScreenPictures() {
  // Views of the booth the kiosk shows, which stays as it is until the next start.
  const presentation::Booth& booth = presentation::CurrentBooth();
  std::vector<std::pair<std::string_view, std::string_view>> pictures;
  for (int index : presentation::ScreensInCheckOrder(booth)) {
    pictures.emplace_back(booth.screens[index].name, booth.screens[index].picture);
  }
  return pictures;
}

int Check::Report(int kioskStatus) {
  // A kiosk that stopped early leaves screens unvisited for that reason alone, so only the stop is
  // reported; the screens and the notice are asked for after a status of 0.
  if (kioskStatus != 0) {
    Error("the kiosk stopped with status " + std::to_string(kioskStatus) + " on " + screen_ +
          (picture_.empty() ? std::string() : " (" + picture_ + ")"));
  } else {
    for (const Screen& screen : AllScreens()) {
      if (!visited_.contains(std::string(screen.name))) {
        Error("the tour did not reach " + std::string(screen.name));
      }
    }
    if (!noticeShown_) Error("the tour did not see the warm-boot notice");
  }
  for (const std::string& e : errors_) std::printf("error: %s\n", e.c_str());
  for (const std::string& w : warnings_) std::printf("warning: %s\n", w.c_str());
  for (const std::string& n : notes_) std::printf("note: %s\n", n.c_str());
  std::printf("kiosk-tour --check: %zu error%s, %zu warning%s, %zu note%s\n", errors_.size(),
              errors_.size() == 1 ? "" : "s", warnings_.size(), warnings_.size() == 1 ? "" : "s",
              notes_.size(), notes_.size() == 1 ? "" : "s");
  std::fflush(stdout);
  // Errors alone decide the result: no errors and five warnings still give 0.
  return errors_.empty() ? 0 : 1;
}

}  // namespace tour
