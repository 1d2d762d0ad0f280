/*
 * Builds PCX files byte by byte and gives each test a freshly started machine to load them on.
 * What EncodeLine appends, line after line, is the data that PcxFile puts between header and
 * palette, and WriteFile stores the result in the directory the machine is started with. Pixel,
 * Dac and DacBytes read the display memory and the DAC afterwards, so SetUp has to come first.
 */
#include "picture_fixture.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kiosk/display/display_start.hpp"
#include "kiosk/display/palette.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/pictures/picture_loader.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/chips/dac.hpp"
#include "support/display_memory.hpp"
#include "support/test_machine.hpp"

namespace pictures_test {

namespace {
constexpr std::uint8_t kRunCode = 0xC0;
constexpr std::size_t kLongestRun = 63;
constexpr std::uint8_t kPaletteMarker = 0x0C;

// Low byte first: 639 (027Fh) is stored as 7Fh, 02h. The two bytes must already exist.
void PutWord(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
}  // namespace

Bytes PcxFile(const PcxFields& fields, std::span<const std::uint8_t> data,
              std::span<const std::uint8_t> palette) {
  Bytes file(128, 0);
  file[0] = 10;  // ZSoft
  file[1] = 5;
  file[2] = 1;  // run-length encoded
  file[3] = fields.bitsPerPixel;
  PutWord(file, 8, fields.xmax);
  PutWord(file, 10, fields.ymax);
  std::copy(fields.colormap.begin(), fields.colormap.end(), file.begin() + 16);
  file[65] = fields.planes;
  PutWord(file, 66, fields.bytesPerLine);
  file.insert(file.end(), data.begin(), data.end());
  if (!palette.empty()) {
    file.push_back(kPaletteMarker);
    file.insert(file.end(), palette.begin(), palette.end());
  }
  return file;
}

void EncodeLine(std::span<const std::uint8_t> line, Bytes& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    // A stretch of 100 equal bytes goes out as a run of 63 and a run of 37, since a run code has
    // six bits for its count.
    std::size_t n = 1;
    while (i + n < line.size() && n < kLongestRun && line[i + n] == line[i]) ++n;
    // A lone 05h goes as itself; a lone C5h goes as C1h C5h, because by itself it would read as
    // the code of a run of five.
    if (n == 1 && line[i] < kRunCode) {
      out.push_back(line[i]);
    } else {
      out.push_back(static_cast<std::uint8_t>(kRunCode | n));
      out.push_back(line[i]);
    }
    i += n;
  }
}

Bytes TestPalette() {
  Bytes palette(768);
  for (int i = 0; i < 256; ++i) {
    palette[i * 3] = static_cast<std::uint8_t>(i);
    palette[i * 3 + 1] = static_cast<std::uint8_t>(255 - i);
    palette[i * 3 + 2] = static_cast<std::uint8_t>((i * 37) & 0xFF);
  }
  return palette;
}

void PictureTest::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // The name of a parameterized test holds '/', which would split the directory name into levels.
  std::replace(name.begin(), name.end(), '/', '_');
  directory_ = kiosk_test::TestOutputDir() + "/files/" + name;
  // Files left by an earlier run must not be found by this one.
  std::filesystem::remove_all(directory_);
  std::filesystem::create_directories(directory_);
  hosts::HeadlessOptions options;
  options.directory = directory_;
  host_ = &kiosk_test::PowerOnMachine(options);
  display::StartDisplay();
  // Tests change these settings freely and rely on each SetUp to put them back.
  pictures::InitPictureSettings();
  display::SelectMode(4);
}

std::string PictureTest::Path(const std::string& name) const {
  return directory_ + "/" + name;
}

void PictureTest::WriteFile(const std::string& name, std::span<const std::uint8_t> bytes) const {
  std::ofstream out(Path(name), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << Path(name);
}

std::uint8_t PictureTest::Pixel(int x, int y) {
  return pc::video_bios::DisplayMemory()[static_cast<std::size_t>(y) * kScreenWidth + x];
}

std::array<std::uint8_t, 3> PictureTest::Dac(int index) {
  const auto& colours = pc::dac::Colours();
  return {colours[index * 3], colours[index * 3 + 1], colours[index * 3 + 2]};
}

Bytes PictureTest::DacBytes() {
  const auto& colours = pc::dac::Colours();
  return Bytes(colours.begin(), colours.end());
}

void PictureTest::FillScreen(std::uint8_t value) {
  std::uint8_t* memory = kiosk_test::WritableDisplayMemory();
  std::fill(memory, memory + kScreenWidth * kScreenHeight, value);
}

// An empty rectangle, such as 0, 0, 0, 0, leaves nothing out, so the whole screen is counted.
int PictureTest::ChangedOutside(std::uint8_t value, int x0, int y0, int x1, int y1) {
  int changed = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      if (!inside && Pixel(x, y) != value) ++changed;
    }
  }
  return changed;
}

}  // namespace pictures_test
