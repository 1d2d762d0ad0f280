/*
 * Supplies the 6-bit colours that Quantise must leave in place: a full palette comes from the
 * built-in entries or from a PCX file's trailer, and ReserveFor copies out of it just the entries
 * a screen draws with.
 */
#include "authoring/screen_reservation.hpp"

#include <fstream>
#include <iterator>

#include "kiosk/pictures/template_palette.hpp"

namespace authoring {

namespace {

// A 256-colour PCX: manufacturer 0Ah, 8 bits a pixel in one plane, and at the end of the
// file the marker 0Ch and 768 palette bytes.
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kTrailerSize = 769;
constexpr std::uint8_t kManufacturer = 0x0A;
constexpr std::uint8_t kPaletteMarker = 0x0C;

}  // namespace

display::Palette DefaultTemplate() {
  display::Palette palette{};
  for (const pictures::TemplateEntry& e : pictures::TemplateEntries()) {
    palette[e.index * 3u] = e.red;
    palette[e.index * 3u + 1] = e.green;
    palette[e.index * 3u + 2] = e.blue;
  }
  return palette;
}

std::optional<display::Palette> ReadTemplate(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  // The size test comes first: from 897 bytes (128 + 769) up, the header bytes read here and below
  // and the trailer's offset stay inside the file.
  if (file.size() < kHeaderSize + kTrailerSize || file[0] != kManufacturer) {
    error = "is not a PCX picture";
    return std::nullopt;
  }
  if (file[3] != 8 || file[65] != 1 || file[file.size() - kTrailerSize] != kPaletteMarker) {
    error = "is not a 256-colour PCX picture with its palette at the end";
    return std::nullopt;
  }
  display::Palette palette{};
  for (std::size_t k = 0; k < palette.size(); ++k) {
    // The file holds 8-bit components; dropping the 2 lowest bits gives levels 0 to 63, so 200
    // becomes 50.
    palette[k] = static_cast<std::uint8_t>(file[file.size() - 768 + k] >> 2);
  }
  return palette;
}

Reservation ReserveFor(const presentation::ScreenColours& screen, const display::Palette& colours) {
  Reservation reservation;
  reservation.indices = screen.indices;
  for (const std::uint8_t index : screen.indices) {
    // Index 10 copies bytes 30 to 32; unreserved entries stay 0.
    for (int k = 0; k < 3; ++k) reservation.colours[index * 3u + k] = colours[index * 3u + k];
  }
  return reservation;
}

}  // namespace authoring
