// kiosk-text: the booth's texts file. --export writes the built-in texts and menu tree as
// BOOTH.TXT into a folder, the starting point an exhibitor edits; --check reads a file as the
// kiosk will and prints each fault with its line and column.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/booth_texts.hpp"
#include "authoring/output_file.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/booth_file.hpp"

namespace {

constexpr int kUsage = 64;
constexpr int kCannotRead = 66;
constexpr int kCannotWrite = 73;

void PrintUsage() {
  std::fprintf(stderr,
               "usage: kiosk-text --export DIR   write the built-in texts as DIR/BOOTH.TXT\n"
               "       kiosk-text --check FILE   check a texts file as the kiosk reads it\n");
}

int Export(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    std::fprintf(stderr, "kiosk-text: %s is not a folder\n", folder.c_str());
    return kCannotWrite;
  }
  const std::string existing = app::FindBoothFile(folder);
  if (!existing.empty()) {
    // An exhibitor's own edits are never written over.
    std::fprintf(stderr, "kiosk-text: %s already holds %s; move it away first\n", folder.c_str(),
                 existing.c_str());
    return kCannotWrite;
  }
  const std::string text = presentation::WriteBoothFile(presentation::BuiltInBooth());
  const std::string path = (fs::path(folder) / presentation::BoothFileName).string();
  std::string why;
  if (!authoring::WriteWholeFile(
          path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, why)) {
    std::fprintf(stderr, "kiosk-text: cannot write %s: %s\n", path.c_str(), why.c_str());
    return kCannotWrite;
  }
  std::printf("%s\n", path.c_str());
  return 0;
}

int Check(const std::string& path) {
  // The symbols of Special.Fnt may be written when the file has that glyph file beside it.
  const std::optional<presentation::BoothReading> read = app::ReadBoothFileAt(path);
  if (!read) {
    std::fprintf(stderr, "kiosk-text: cannot read %s\n", path.c_str());
    return kCannotRead;
  }
  const presentation::BoothReading& reading = *read;
  const std::string name = std::filesystem::path(path).filename().string();
  for (const presentation::BoothFault& fault : reading.faults) {
    std::printf("%s\n", presentation::Describe(name, fault).c_str());
  }
  std::printf("kiosk-text --check: %zu fault%s\n", reading.faults.size(),
              reading.faults.size() == 1 ? "" : "s");
  return reading.faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--export") return Export(args[1]);
  if (args.size() == 2 && args[0] == "--check") return Check(args[1]);
  PrintUsage();
  return kUsage;
}
