#include "app/booth_texts.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kiosk/presentation/booth_loading.hpp"

namespace app {

namespace {

bool SameLetters(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The name of a file of the folder as the folder spells it; empty when there is none.
std::string FindFile(const std::string& folder, std::string_view name) {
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
  std::ifstream in(std::filesystem::path(folder) / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return presentation::ReadBoothFile(text.str(), HasSpecialGlyphs(folder));
}

}  // namespace app
