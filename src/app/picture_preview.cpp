#include "app/picture_preview.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <variant>
#include <vector>

#include "app/booth_texts.hpp"
#include "authoring/output_file.hpp"
#include "events/events.hpp"
#include "hosts/common/png_writer.hpp"
#include "hosts/headless/headless_host.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/booth_file.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "pc/board.hpp"
#include "pc/dos/dos.hpp"
#include "pc/power_off.hpp"

namespace picture_app {

namespace {

constexpr int kCannotWrite = 73;
constexpr int kNotShown = 70;
// Far more virtual time than the way to any screen takes.
constexpr double kLimitSeconds = 600;

// The keys from the main menu to the screen, its items' digits.
std::vector<std::string> KeysTo(std::string_view name) {
  const presentation::Booth& booth = presentation::CurrentBooth();
  const int screen = presentation::FindScreen(booth, std::string(name));
  return screen < 0 ? std::vector<std::string>{} : presentation::KeysTo(booth, screen);
}

std::filesystem::path MakeFolder(std::string& error) {
  std::error_code code;
  const std::filesystem::path base = std::filesystem::temp_directory_path(code);
  if (code) {
    error = code.message();
    return {};
  }
  std::string pattern = (base / "kiosk-picture-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a folder in " + base.string();
    return {};
  }
  return pattern;
}

// As DOS compares names, whatever the letter case.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Links to the files of dir in folder, all but the screen's own picture and the texts file;
// a file that cannot be linked is left out (the kiosk takes it as absent). The texts file
// meant, wherever it is, is linked under the name the kiosk looks for.
void LinkFiles(const std::filesystem::path& dir, const std::filesystem::path& folder,
               std::string_view picture, const std::string& boothFile) {
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(dir, code)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(code) || SameName(name, picture) ||
        SameName(name, presentation::BoothFileName)) {
      continue;
    }
    std::filesystem::create_symlink(std::filesystem::absolute(entry.path(), code), folder / name,
                                    code);
  }
  if (!boothFile.empty()) {
    std::filesystem::create_symlink(std::filesystem::absolute(boothFile, code),
                                    folder / presentation::BoothFileName, code);
  }
}

}  // namespace

void Preview(std::span<const std::uint8_t> pcx, const presentation::ScreenColours& screen,
             const std::string& besideDir, const std::string& boothFile,
             const std::string& pngPath) {
  std::string error;
  const std::filesystem::path folder = MakeFolder(error);
  if (!folder.empty()) LinkFiles(besideDir, folder, screen.picture, boothFile);
  if (folder.empty() ||
      !authoring::WriteWholeFile((folder / std::string(screen.picture)).string(), pcx, error)) {
    std::fprintf(stderr, "kiosk-picture: cannot prepare the preview: %s\n", error.c_str());
    std::exit(kCannotWrite);
  }

  hosts::HeadlessOptions options;
  options.directory = folder.string();
  options.script = KeysTo(screen.name);
  options.limitSeconds = kLimitSeconds;
  app::PassBoothFile(folder.string());
  // This function never returns, so what the callbacks share lives here until the end.
  hosts::HeadlessHost host(options);
  std::string onView;
  int verdict = kNotShown;
  host.onEvent = [&](const events::Event& event) {
    if (const auto* shown = std::get_if<events::ScreenShown>(&event)) {
      onView = shown->name;
    }
    if (!std::holds_alternative<events::KeyWaitBegins>(event) || onView != screen.name) {
      return;
    }
    // Written whole or not at all, as the PCX is.
    std::string why;
    if (authoring::WriteWholeFile(pngPath, hosts::EncodePng(host.Capture()), why)) {
      verdict = 0;
    } else {
      std::fprintf(stderr, "kiosk-picture: cannot write %s: %s\n", pngPath.c_str(), why.c_str());
      verdict = kCannotWrite;
    }
    pc::PowerOff(verdict);
  };
  host.onPowerOff = [&](int status) {
    std::error_code code;
    std::filesystem::remove_all(folder, code);
    if (verdict == kNotShown) {
      std::fprintf(stderr, "kiosk-picture: the kiosk ended (status %d) before showing %s\n", status,
                   std::string(screen.name).c_str());
    }
    std::fflush(stderr);
    std::exit(verdict);
  };
  pc::PowerOn(host);
  pc::dos::Terminate(presentation::RunKiosk());
}

}  // namespace picture_app
