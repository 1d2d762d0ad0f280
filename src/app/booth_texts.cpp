/*
 * Finds a booth's files by name in a folder and reads its texts file into a checked BoothReading.
 * Each lookup goes through FindFile, which ignores letter case but returns the spelling on disk,
 * so that the name also opens where case matters. ReadBoothFileIn turns that name into a path for
 * ReadBoothFileAt, which does the reading.
 */
#include "app/booth_texts.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kiosk/presentation/booth_file.hpp"
#include "kiosk/presentation/booth_loading.hpp"

namespace app {

namespace {

bool SameLetters(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: toupper is undefined for a negative char, which a byte above 127 can be.
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The name of a file of the folder as the folder spells it; empty when there is none.
std::string FindFile(const std::string& folder, std::string_view name) {
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and so counts as holding no such file.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string spelled = entry.path().filename().string();
    if (SameLetters(spelled, name) && entry.is_regular_file(error)) return spelled;
  }
  return {};
}

}  // namespace

std::string FindBoothFile(const std::string& folder) {
  return FindFile(folder, presentation::BoothFileName);
}

bool HasSpecialGlyphs(const std::string& folder) {
  return !FindFile(folder, "Special.Fnt").empty();
}

void PassBoothFile(const std::string& folder) {
  presentation::SetBoothFile(FindBoothFile(folder));
}

std::optional<presentation::BoothReading> ReadBoothFileIn(const std::string& folder) {
  const std::string name = FindBoothFile(folder);
  if (name.empty()) return std::nullopt;
  return ReadBoothFileAt((std::filesystem::path(folder) / name).string());
}

std::optional<presentation::BoothReading> ReadBoothFileAt(const std::string& path,
                                                          std::string glyphFolder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  if (size > presentation::kMaxBoothFileSize) {
    presentation::BoothReading refused;
    refused.faults.push_back({1, 1, presentation::TooLargeBoothFile(size)});
    return refused;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  if (glyphFolder.empty()) glyphFolder = std::filesystem::path(path).parent_path().string();
  // A bare name such as BOOTH.TXT has an empty parent path, which means the current directory.
  if (glyphFolder.empty()) glyphFolder = ".";
  return presentation::ReadBoothFile(text.str(), HasSpecialGlyphs(glyphFolder));
}

}  // namespace app
