/*
 * Loads what the picture tests compare against: a manifest of whitespace-separated fields, whole
 * files as bytes, and binary PPM images, whose reader works on the result of ReadBytes. A file
 * that cannot be opened gives an empty result.
 */
#include "oracle_files.hpp"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pictures_test {

std::vector<OracleEntry> ReadManifest(const std::string& directory) {
  std::vector<OracleEntry> entries;
  std::ifstream in(directory + "/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    OracleEntry e;
    // A blank line, or one with fewer than five fields or a size that is no number, fails here and
    // is skipped; further fields are ignored.
    if (fields >> e.name >> e.kind >> e.mode >> e.width >> e.height) entries.push_back(e);
  }
  return entries;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

RgbImage ReadPpm(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  RgbImage image;
  std::size_t at = 0;
  auto token = [&]() {
    std::string t;
    while (at < bytes.size()) {
      if (bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else if (std::isspace(bytes[at])) {
        ++at;
      } else {
        break;
      }
    }
    while (at < bytes.size() && !std::isspace(bytes[at])) t += static_cast<char>(bytes[at++]);
    return t;
  };
  if (token() != "P6") return image;
  const int width = std::stoi(token());
  const int height = std::stoi(token());
  if (token() != "255") return image;
  ++at;  // the single whitespace byte before the raster
  // Widened before multiplying, so that the product is formed in size_t.
  const std::size_t size = static_cast<std::size_t>(width) * height * 3;
  if (bytes.size() < at + size) return image;
  // The size is set only after the length check, so a raster cut short leaves width at 0.
  image.width = width;
  image.height = height;
  image.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
  return image;
}

}  // namespace pictures_test
