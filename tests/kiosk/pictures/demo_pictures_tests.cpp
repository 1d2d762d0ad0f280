// The thirteen demo pictures as the build made them: what they are, that the loader shows
// them as Pillow and pcxtoppm decode them, that their palettes keep the VGA colours and make
// the presentation's text readable, that the art leaves those entries alone, that each is
// its own scene, and that making them again gives the same bytes. A PNG of each is left in
// the test output folder for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "hosts/common/frame.hpp"
#include "hosts/common/png_writer.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/pictures/picture_loader.hpp"
#include "oracle_files.hpp"
#include "pc/dos/dos.hpp"
#include "picture_fixture.hpp"
#include "support/test_machine.hpp"

namespace {

using pictures_test::Bytes;
using pictures_test::PictureTest;

const char* const kNames[] = {"SEA.PCX",      "Sea2.PCX",     "S0000001.PCX", "S0000002.PCX",
                              "S0000003.PCX", "S0000005.PCX", "S0000006.PCX", "Screen00.PCX",
                              "Screen02.PCX", "Screen03.PCX", "Screen04.PCX", "Logo.PCX",
                              "Girl.PCX"};

// The standard VGA colours, entries 0 to 15, in DAC levels.
const int kVga[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                         {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                         {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                         {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// The indices the presentation draws its text, panels, prompts and snow with, beyond 0..15.
const std::set<int> kPresentationEntries = {30, 50, 55,  60,  72,  74,  76,  80,
                                            82, 90, 100, 150, 190, 200, 220, 250};

// Text colour on background colour, from the text lines, the prompts, the blink and the
// notice. 100 carries both black and white text, so it can only sit in the middle.
struct Pair {
  int fg;
  int bg;
  double least;
};
const Pair kPairs[] = {
    {15, 80, 7},  {0, 30, 7},     {0, 50, 7},     {0, 60, 7},    {60, 72, 7},
    {60, 74, 7},  {60, 76, 7},    {60, 80, 7},    {60, 82, 7},   {220, 0, 7},
    {0, 190, 7},  {250, 0, 7},    {0, 150, 7},    {0, 250, 7},   {0, 90, 7},
    {15, 200, 7}, {100, 90, 4.2}, {15, 100, 4.2}, {0, 100, 4.2},
};

double Luminance(std::uint32_t rgb) {
  auto channel = [](std::uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) +
         0.0722 * channel(rgb & 0xFF);
}

class DemoPicturesTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    pc::dos::SetCurrentDirectory(PICTURE_DEMO_DIR);
  }

  void Load(const char* name) {
    display::SelectMode(4);
    pictures::LoadPicture(name, 0, 0, 0, 0, 640, 480, pictures::PicturePalette);
    ASSERT_EQ(pictures::pictureFailed, 0) << name << " is missing from " << PICTURE_DEMO_DIR;
  }

  static std::uint32_t Colour(const Bytes& dac, int index) {
    return hosts::DacColour(dac[index * 3], dac[index * 3 + 1], dac[index * 3 + 2]);
  }
};

TEST_F(DemoPicturesTest, EachIsA640x480PictureShownAsPillowAndPcxtoppmDecodeIt) {
  const std::string oracle = PICTURE_DEMO_ORACLE_DIR;
  const std::string previews = kiosk_test::TestOutputDir() + "/demo";
  std::filesystem::create_directories(previews);
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const Bytes file = pictures_test::ReadBytes(std::string(PICTURE_DEMO_DIR) + "/" + name);
    ASSERT_GT(file.size(), 128u + 769u);
    EXPECT_EQ(file[0], 10);
    EXPECT_EQ(file[3], 8) << "BitsPerPixel";
    EXPECT_EQ(file[8] | file[9] << 8, 639) << "Xmax";
    EXPECT_EQ(file[10] | file[11] << 8, 479) << "Ymax";
    EXPECT_EQ(file[65], 1) << "NPlanes";
    EXPECT_EQ(file[file.size() - 769], 0x0C) << "the palette marker";

    Load(name);
    const std::string stem = std::filesystem::path(name).stem().string();
    const Bytes idx = pictures_test::ReadBytes(oracle + "/" + stem + ".idx");
    const Bytes pal = pictures_test::ReadBytes(oracle + "/" + stem + ".pal");
    ASSERT_EQ(idx.size(), 640u * 480u) << "Pillow's decoding of " << name;
    ASSERT_EQ(pal.size(), 768u);
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (Pixel(x, y) != idx[y * 640 + x] && wrong++ < 3) {
          ADD_FAILURE() << "screen (" << x << ", " << y << ") holds colour index "
                        << int{Pixel(x, y)} << ", Pillow says " << int{idx[y * 640 + x]};
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    const Bytes dac = DacBytes();
    for (int i = 0; i < 768; ++i) ASSERT_EQ(dac[i], pal[i] >> 2) << "DAC entry " << i / 3;
    const pictures_test::RgbImage ppm = pictures_test::ReadPpm(oracle + "/" + stem + ".ppm");
    ASSERT_EQ(ppm.width, 640) << "pcxtoppm's decoding";
    int wrongColour = 0;
    for (int p = 0; p < 640 * 480; ++p) {
      const int index = Pixel(p % 640, p / 640);
      for (int k = 0; k < 3; ++k) {
        if (dac[index * 3 + k] != ppm.rgb[p * 3 + k] >> 2) ++wrongColour;
      }
    }
    EXPECT_EQ(wrongColour, 0) << "components that differ from pcxtoppm's colours";
    EXPECT_TRUE(hosts::WritePng(hosts::CaptureScreen(), previews + "/" + stem + ".png"));
  }
}

// The main menu's snow box: its face (5) a night-sky blue of the main menu's own, the flakes
// (7 and 15) plain on it, its lit edge (13) a paler blue of its own.
constexpr int kSnowBoxFace = 5;
constexpr int kSnowBoxEdge = 13;
const Pair kSnowPairs[] = {{7, kSnowBoxFace, 4.5}, {15, kSnowBoxFace, 12}, {kSnowBoxEdge, 0, 3}};

TEST_F(DemoPicturesTest, PalettesKeepTheVgaColoursAndMakeThePresentationsTextReadable) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    Load(name);
    const Bytes dac = DacBytes();
    const bool mainMenu = std::string(name) == "SEA.PCX";
    for (int e = 0; e < 16; ++e) {
      if (mainMenu && (e == kSnowBoxFace || e == kSnowBoxEdge)) continue;
      const Bytes want = {static_cast<std::uint8_t>(kVga[e][0]),
                          static_cast<std::uint8_t>(kVga[e][1]),
                          static_cast<std::uint8_t>(kVga[e][2])};
      EXPECT_EQ(Bytes(dac.begin() + e * 3, dac.begin() + e * 3 + 3), want) << "VGA entry " << e;
    }
    if (mainMenu) {
      // Blue above all: not the magenta of the VGA entry.
      const std::uint8_t* face = &dac[kSnowBoxFace * 3];
      EXPECT_GT(face[2], 2 * std::max(face[0], face[1])) << "the snow box is blue";
      for (const Pair& p : kSnowPairs) {
        const double a = Luminance(Colour(dac, p.fg));
        const double b = Luminance(Colour(dac, p.bg));
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), p.least)
            << "colour index " << p.fg << " on " << p.bg;
      }
    }
    for (const Pair& p : kPairs) {
      const double a = Luminance(Colour(dac, p.fg));
      const double b = Luminance(Colour(dac, p.bg));
      const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
      EXPECT_GE(ratio, p.least) << "colour index " << p.fg << " on " << p.bg;
    }
  }
}

TEST_F(DemoPicturesTest, TheArtLeavesTheVgaAndPresentationEntriesAlone) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    Load(name);
    std::set<int> used;
    for (int p = 0; p < 640 * 480; ++p) used.insert(Pixel(p % 640, p / 640));
    for (const int index : used) {
      EXPECT_FALSE(index < 16 || kPresentationEntries.count(index) > 0)
          << "the picture uses colour index " << index;
    }
    EXPECT_GT(used.size(), 150u) << "a painted picture uses most of its free entries";
  }
}

TEST_F(DemoPicturesTest, EachPictureIsItsOwnScene) {
  std::vector<hosts::Frame> frames;
  for (const char* name : kNames) {
    Load(name);
    frames.push_back(hosts::CaptureScreen());
  }
  for (std::size_t a = 0; a < frames.size(); ++a) {
    for (std::size_t b = a + 1; b < frames.size(); ++b) {
      double sum = 0;
      for (std::size_t p = 0; p < frames[a].pixels.size(); ++p) {
        for (int shift : {0, 8, 16}) {
          sum += std::abs(static_cast<int>(frames[a].pixels[p] >> shift & 0xFF) -
                          static_cast<int>(frames[b].pixels[p] >> shift & 0xFF));
        }
      }
      const double mean = sum / (frames[a].pixels.size() * 3.0);
      EXPECT_GT(mean, 25.0) << kNames[a] << " and " << kNames[b] << " look alike: mean difference "
                            << mean << " of 255";
    }
  }
}

TEST(DemoPicturesToolTest, MakingThemAgainGivesTheSameBytes) {
  const std::string again = kiosk_test::TestOutputDir() + "/demo-again";
  std::filesystem::remove_all(again);
  const std::string command = std::string("\"") + PICTURE_DEMO_TOOL + "\" \"" + again + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const char* name : kNames) {
    EXPECT_EQ(pictures_test::ReadBytes(again + "/" + name),
              pictures_test::ReadBytes(std::string(PICTURE_DEMO_DIR) + "/" + name))
        << name;
  }
}

}  // namespace
