// kiosk-picture: turns a photo or drawing into a screen's 640 x 480, 256-colour PCX picture,
// keeping the palette entries that the screen's text and panels draw with at the colours
// that keep them legible.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/booth_texts.hpp"
#include "app/contrast.hpp"
#include "app/picture_preview.hpp"
#include "authoring/output_file.hpp"
#include "authoring/picture_conversion.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/booth_file.hpp"
#include "kiosk/presentation/screen_colours.hpp"

namespace {

// Exit statuses, as sysexits.h numbers them.
constexpr int kUsage = 64;
constexpr int kDataError = 65;
// Stands for an unreadable template as well as an unreadable input picture.
constexpr int kNoInput = 66;
// Stands for a conversion fault other than an input that cannot be read.
constexpr int kSoftware = 70;
constexpr int kCannotCreate = 73;

// On standard output when asked for, on standard error after a mistake.
void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: kiosk-picture [--screen NAME] [--template FILE.PCX] "
               "[--fit cover|contain|stretch]\n"
               "                     [--dither LEVEL] [--colours N] [--preview OUT.png] "
               "[--texts FILE]\n"
               "                     IN OUT.PCX\n"
               "  --screen NAME    keep the colours of that screen's text and panels: MainMenu,\n"
               "                   GreetingMenu, NameMeaningPage, ... or its picture's file "
               "name (SEA.PCX)\n"
               "  --template FILE  take the kept colours from FILE's palette instead of the "
               "kiosk's own\n"
               "  --fit            cover (crop, the default), contain (letterbox) or stretch\n"
               "  --dither LEVEL   0 (none) to 1 (full, the default)\n"
               "  --colours N      at most N palette entries for the picture's own colours "
               "(2 to 256)\n"
               "  --preview PNG    also write the screen as the kiosk will show it\n"
               "  --texts FILE     the booth's texts file whose screens are meant (by default\n"
               "                   BOOTH.TXT in OUT's folder, where the kiosk will read it; the\n"
               "                   built-in texts when there is none)\n"
               "Screens:");
  for (const auto& screen : presentation::AllScreenColours()) {
    std::fprintf(out, " %s (%s)", std::string(screen.name).c_str(),
                 std::string(screen.picture).c_str());
  }
  std::fprintf(out, "\n");
}

struct Options {
  std::string screen;
  std::string templatePath;
  authoring::Fit fit = authoring::Fit::Cover;
  float dither = 1.0f;
  int colours = 256;
  std::string preview;
  std::string texts;
  std::string input;
  std::string output;
};

// A finite number: NaN and the infinities compare false with every bound.
std::optional<double> Number(const std::string& text) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size() && std::isfinite(value)) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The screen of that name or picture file name, whatever the letter case (mainmenu is
// MainMenu); an empty one when there is none.
presentation::ScreenColours FindScreen(std::string_view name) {
  for (presentation::ScreenColours& screen : presentation::AllScreenColours()) {
    if (SameLetters(screen.name, name) || SameLetters(screen.picture, name)) return screen;
  }
  return {};
}

// Whether two paths name one file: the same file where both exist (through hard and symbolic
// links too), else the same path once made absolute and its links followed.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code code;
  if (std::filesystem::equivalent(a, b, code)) return true;
  const std::filesystem::path left = std::filesystem::weakly_canonical(a, code);
  if (code) return false;
  const std::filesystem::path right = std::filesystem::weakly_canonical(b, code);
  return !code && left == right;
}

// The files a run reads and writes, refused where a write would replace one of the others.
bool OutputsAreNewFiles(const Options& options) {
  struct Named {
    const std::string& path;
    const char* role;
  };
  const Named outputs[] = {{options.output, "the output"}, {options.preview, "the preview"}};
  const Named others[] = {{options.input, "the input"},
                          {options.templatePath, "the template"},
                          {options.texts, "the texts file"},
                          {options.output, "the output"}};
  for (const Named& out : outputs) {
    if (out.path.empty()) continue;
    for (const Named& other : others) {
      if (other.path.empty() || &other.path == &out.path) continue;
      if (SameFile(out.path, other.path)) {
        std::fprintf(stderr, "kiosk-picture: %s %s is %s; give it a name of its own\n", out.role,
                     out.path.c_str(), other.role);
        return false;
      }
    }
  }
  return true;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "kiosk-picture: %s needs a value\n", arg.c_str());
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      std::exit(0);
    } else if (arg == "--screen" || arg == "--template" || arg == "--fit" || arg == "--dither" ||
               arg == "--colours" || arg == "--preview" || arg == "--texts") {
      if (!(v = value())) return std::nullopt;
      if (arg == "--screen") options.screen = *v;
      if (arg == "--template") options.templatePath = *v;
      if (arg == "--preview") options.preview = *v;
      if (arg == "--texts") options.texts = *v;
      if (arg == "--fit") {
        const auto fit = authoring::FitNamed(*v);
        if (!fit) {
          std::fprintf(stderr, "kiosk-picture: --fit is cover, contain or stretch, not '%s'\n",
                       v->c_str());
          return std::nullopt;
        }
        options.fit = *fit;
      }
      if (arg == "--dither") {
        const auto level = Number(*v);
        if (!level || !(*level >= 0 && *level <= 1)) {
          std::fprintf(stderr, "kiosk-picture: --dither is a level from 0 to 1, not '%s'\n",
                       v->c_str());
          return std::nullopt;
        }
        options.dither = static_cast<float>(*level);
      }
      if (arg == "--colours") {
        const auto n = Number(*v);
        if (!n || *n < 2 || *n > 256 || *n != static_cast<int>(*n)) {
          std::fprintf(stderr,
                       "kiosk-picture: --colours is a whole number from 2 to 256, not '%s'\n",
                       v->c_str());
          return std::nullopt;
        }
        options.colours = static_cast<int>(*n);
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "kiosk-picture: unknown option %s\n", arg.c_str());
      return std::nullopt;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) {
    std::fprintf(stderr, "kiosk-picture: give the input picture and the output PCX file\n");
    return std::nullopt;
  }
  options.input = files[0];
  options.output = files[1];
  if (!SameLetters(std::filesystem::path(options.output).extension().string(), ".pcx")) {
    std::fprintf(stderr,
                 "kiosk-picture: the output %s is not named .PCX; the kiosk reads only PCX\n",
                 options.output.c_str());
    return std::nullopt;
  }
  if (options.screen.empty() && !options.templatePath.empty()) {
    std::fprintf(stderr, "kiosk-picture: --template needs --screen\n");
    return std::nullopt;
  }
  if (options.screen.empty() && !options.preview.empty()) {
    std::fprintf(stderr, "kiosk-picture: --preview needs --screen\n");
    return std::nullopt;
  }
  if (options.screen.empty() && !options.texts.empty()) {
    std::fprintf(stderr, "kiosk-picture: --texts needs --screen\n");
    return std::nullopt;
  }
  if (!OutputsAreNewFiles(options)) return std::nullopt;
  return options;
}

// The contrast of each text of the screen, which the converted picture keeps from its
// template: warnings and errors as kiosk-tour --check gives them, and a line that says where
// the colours come from.
void ReportContrast(const presentation::ScreenColours& screen, const display::Palette& colours,
                    const std::string& templatePath) {
  double lowest = 0;
  std::string lowestWhat;
  for (const presentation::TextColours& t : screen.texts) {
    if (t.flash) continue;
    const double ratio = tour::ContrastRatio(&colours[t.fg * 3u], &colours[t.bg * 3u]);
    if (lowestWhat.empty() || ratio < lowest) {
      lowest = ratio;
      lowestWhat = t.what;
    }
    if (ratio >= tour::kWantedContrast) continue;
    std::printf("%s: %s: %s is colour %d on colour %d, a contrast of %.2f:1 (%s)\n",
                ratio < tour::kLeastContrast ? "error" : "warning",
                std::string(screen.name).c_str(), t.what.c_str(), t.fg, t.bg, ratio,
                ratio < tour::kLeastContrast ? "at least 3:1 is needed" : "4.5:1 is wanted");
  }
  if (lowestWhat.empty()) return;
  std::printf(
      "kiosk-picture: %s's text and panel colours are kept from %s, so its contrasts are the "
      "template's: the lowest %.2f:1 (%s)\n",
      std::string(screen.name).c_str(),
      templatePath.empty() ? "the kiosk's template" : templatePath.c_str(), lowest,
      lowestWhat.c_str());
}

// The folder the picture goes to, where the kiosk will find it and its glyph files.
std::string PicturesFolder(const Options& options) {
  const std::filesystem::path folder = std::filesystem::path(options.output).parent_path();
  return folder.empty() ? "." : folder.string();
}

// The texts file whose screens are meant: the one given, else the one of the pictures
// folder; empty for the built-in texts.
std::string BoothFileFor(const Options& options) {
  if (!options.texts.empty()) return options.texts;
  const std::string dir = PicturesFolder(options);
  const std::string name = app::FindBoothFile(dir);
  return name.empty() ? std::string() : (std::filesystem::path(dir) / name).string();
}

// Uses the booth of that file, as the kiosk will: a file it would refuse is refused here
// too, with its faults, rather than a picture made for screens it will not show. Returns 0
// or the exit status.
int UseBoothFile(const std::string& path, const std::string& picturesFolder) {
  const std::optional<presentation::BoothReading> reading =
      app::ReadBoothFileAt(path, picturesFolder);
  if (!reading) {
    std::fprintf(stderr, "kiosk-picture: cannot read the texts file %s\n", path.c_str());
    return kNoInput;
  }
  if (!reading->faults.empty()) {
    const std::string name = std::filesystem::path(path).filename().string();
    for (const presentation::BoothFault& fault : reading->faults) {
      std::fprintf(stderr, "%s\n", presentation::Describe(name, fault).c_str());
    }
    std::fprintf(stderr,
                 "kiosk-picture: the kiosk refuses %s as it stands (%zu fault%s); mend it first "
                 "(kiosk-text --check shows the faults)\n",
                 path.c_str(), reading->faults.size(), reading->faults.size() == 1 ? "" : "s");
    return kDataError;
  }
  presentation::UseBooth(reading->booth);
  return 0;
}

// One conversion as the command line asks for it; its exit status.
int Run(const Options& given) {
  const Options* const options = &given;
  authoring::Conversion conversion;
  conversion.input = options->input;
  conversion.fit = options->fit;
  conversion.quantiser = {options->dither, options->colours};
  presentation::ScreenColours screen;
  display::Palette templateColours{};
  const std::string boothFile = options->screen.empty() ? std::string() : BoothFileFor(*options);
  if (!boothFile.empty()) {
    if (const int status = UseBoothFile(boothFile, PicturesFolder(*options)); status != 0) {
      return status;
    }
  }
  if (!options->screen.empty()) {
    screen = FindScreen(options->screen);
    if (screen.name.empty()) {
      std::fprintf(stderr, "kiosk-picture: there is no screen named %s\n", options->screen.c_str());
      PrintUsage(stderr);
      return kUsage;
    }
    display::Palette colours = authoring::DefaultTemplate();
    if (!options->templatePath.empty()) {
      std::string error;
      const auto read = authoring::ReadTemplate(options->templatePath, error);
      if (!read) {
        std::fprintf(stderr, "kiosk-picture: the template %s %s\n", options->templatePath.c_str(),
                     error.c_str());
        return kNoInput;
      }
      colours = *read;
    }
    conversion.reservation = authoring::ReserveFor(screen, colours);
    templateColours = colours;
  }

  const authoring::ConversionResult result = authoring::Convert(conversion);
  if (result.fault == authoring::ConversionFault::Input) {
    std::fprintf(stderr, "kiosk-picture: cannot read %s: %s\n", options->input.c_str(),
                 result.error.c_str());
    return kNoInput;
  }
  if (result.fault != authoring::ConversionFault::None) {
    std::fprintf(stderr, "kiosk-picture: %s: %s\n", options->input.c_str(), result.error.c_str());
    return kSoftware;
  }
  const std::vector<std::uint8_t> pcx = authoring::EncodePicture(result.picture);
  std::string error;
  if (!authoring::WriteWholeFile(options->output, pcx, error)) {
    std::fprintf(stderr, "kiosk-picture: cannot write %s: %s\n", options->output.c_str(),
                 error.c_str());
    return kCannotCreate;
  }
  if (!options->screen.empty()) ReportContrast(screen, templateColours, options->templatePath);
  if (!options->preview.empty()) {
    picture_app::Preview(pcx, screen, PicturesFolder(*options), boothFile, options->preview);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    PrintUsage(stderr);
    return kUsage;
  }
  try {
    return Run(*options);
  } catch (const std::bad_alloc&) {
    // An input whose pixels do not fit in the memory there is, below the reader's limits.
    std::fprintf(stderr, "kiosk-picture: cannot read %s: not enough memory to convert it\n",
                 options->input.c_str());
    return kNoInput;
  }
}
