// What the glyph store, glyph and text renderer tests share: a fixture folder that becomes
// the machine's current directory, font files made from a pattern, the screen's pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "pc/bios/video_bios.hpp"
#include "support/graphics.hpp"
#include "support/test_machine.hpp"

namespace hangul_test {

using Bytes = std::vector<std::uint8_t>;

// The 32 bytes a font header starts with: the signature (as given) and 17 bytes of filler.
inline Bytes FontHeader(std::string_view signature = "HWP Font Editor") {
  Bytes header(32, 0);
  for (std::size_t i = 0; i < signature.size() && i < 15; ++i) {
    header[i] = static_cast<std::uint8_t>(signature[i]);
  }
  for (std::size_t i = 15; i < 32; ++i) header[i] = static_cast<std::uint8_t>(0xA0 + i);
  return header;
}

// Byte i of glyph n of a pattern font: distinct for every glyph number below 65,536 and
// every row, so a wrong glyph or a wrong half shows.
inline std::uint8_t PatternByte(std::uint32_t n, std::uint32_t i) {
  return static_cast<std::uint8_t>((i & 1) == 0 ? (n >> 8) ^ (i * 16) : (n & 0xFF) ^ i);
}

inline Bytes PatternGlyph(std::uint32_t n) {
  Bytes glyph(32);
  for (std::uint32_t i = 0; i < 32; ++i) glyph[i] = PatternByte(n, i);
  return glyph;
}

// dataSize bytes of pattern glyphs (the last one may be partial), after a header if given.
inline Bytes PatternFont(std::uint32_t dataSize, const Bytes& header = {}) {
  Bytes file = header;
  file.reserve(header.size() + dataSize);
  for (std::uint32_t k = 0; k < dataSize; ++k) file.push_back(PatternByte(k / 32, k % 32));
  return file;
}

class GlyphFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kiosk-fonts-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }

  void TearDown() override {
    if (started_) hangul::FreeGlyphStore();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  void WriteFile(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write fixture " << name;
  }

  void RemoveFile(const std::string& name) const { std::filesystem::remove(dir_ / name); }

  // Powers the machine on in the fixture folder and selects 640 x 480.
  hosts::HeadlessHost& PowerOn() {
    hosts::HeadlessOptions options;
    options.directory = dir_.string();
    hosts::HeadlessHost& host = kiosk_test::PowerOnMachine(options);
    kiosk_test::StartGraphics();
    return host;
  }

  void InitStore() {
    hangul::InitGlyphStore();
    started_ = true;
  }

  void FreeStore() {
    hangul::FreeGlyphStore();
    started_ = false;
  }

  hosts::HeadlessHost& Start() {
    hosts::HeadlessHost& host = PowerOn();
    InitStore();
    return host;
  }

  static std::uint8_t Pixel(int x, int y) {
    return pc::video_bios::DisplayMemory()[static_cast<std::size_t>(y) * display::VideoState.width +
                                           x];
  }

  std::filesystem::path dir_;
  bool started_ = false;
};

}  // namespace hangul_test
