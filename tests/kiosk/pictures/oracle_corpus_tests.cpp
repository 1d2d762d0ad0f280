// The loader against third-party decoders, on files written by third-party encoders: every
// pixel and every DAC entry as Pillow decodes the file (and, for 256 and 16 colours, every
// pixel's colour as pcxtoppm gives it).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "kiosk/display/video_modes.hpp"
#include "kiosk/pictures/picture_loader.hpp"
#include "oracle_files.hpp"
#include "pc/dos/dos.hpp"
#include "picture_fixture.hpp"

namespace {

using pictures_test::Bytes;
using pictures_test::kScreenHeight;
using pictures_test::kScreenWidth;
using pictures_test::OracleEntry;
using pictures_test::PictureTest;

constexpr std::uint8_t kMarker = 0xEE;

class OracleCorpusTest : public PictureTest {
 protected:
  // Loads the entry's file on a fresh 640 x 480 screen of kMarker.
  void LoadEntry(const OracleEntry& e) {
    display::SelectMode(4);
    FillScreen(kMarker);
    dacBefore_ = DacBytes();
    pictures::LoadPicture(e.name + ".pcx", 0, 0, 0, 0, 640, 480, pictures::PicturePalette);
  }

  // What Pillow's decoding puts at each screen pixel, or kMarker outside the picture.
  template <typename PillowPixel>
  int CountScreenMismatches(const OracleEntry& e, PillowPixel pillowPixel) {
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x < e.width && y < e.height;
        const int want = inside ? pillowPixel(x, y) : kMarker;
        if (Pixel(x, y) != want && wrong++ < 3) {
          ADD_FAILURE() << e.name << ": screen (" << x << ", " << y << ") holds colour index "
                        << int{Pixel(x, y)} << ", expected " << want;
        }
      }
    }
    return wrong;
  }

  // pcxtoppm's colour of each drawn pixel, shifted right by 2, against the DAC entry it uses.
  int CountColourMismatches(const OracleEntry& e, const std::string& dir) {
    const pictures_test::RgbImage ppm = pictures_test::ReadPpm(dir + "/" + e.name + ".ppm");
    EXPECT_EQ(ppm.width, e.width) << e.name << ".ppm from pcxtoppm";
    if (ppm.width != e.width || ppm.height != e.height) return 1;
    const Bytes dac = DacBytes();
    int wrong = 0;
    for (int y = 0; y < std::min(e.height, kScreenHeight); ++y) {
      for (int x = 0; x < std::min(e.width, kScreenWidth); ++x) {
        const std::uint8_t index = Pixel(x, y);
        for (int k = 0; k < 3; ++k) {
          const int want = ppm.rgb[(static_cast<std::size_t>(y) * e.width + x) * 3 + k] >> 2;
          if (dac[index * 3 + k] != want && wrong++ < 3) {
            ADD_FAILURE() << e.name << ": screen (" << x << ", " << y << ") colour index "
                          << int{index} << " component " << k << " is " << int{dac[index * 3 + k]}
                          << " in the DAC, pcxtoppm says " << want;
          }
        }
      }
    }
    return wrong;
  }

  // DAC bytes that differ from want(i), reported by entry and component.
  template <typename Want>
  static int CountDacMismatches(const std::string& name, const Bytes& dac, Want want) {
    int wrong = 0;
    for (int i = 0; i < 768; ++i) {
      if (dac[i] != want(i) && wrong++ < 3) {
        ADD_FAILURE() << name << ": DAC entry " << i / 3 << " component " << i % 3 << " is "
                      << int{dac[i]} << ", expected " << want(i);
      }
    }
    return wrong;
  }

  Bytes dacBefore_;
};

TEST_F(OracleCorpusTest, EveryFileDecodesAsPillowAndPcxtoppmDecodeIt) {
  const std::string dir = PICTURE_CORPUS_DIR;
  const std::vector<OracleEntry> entries = pictures_test::ReadManifest(dir);
  ASSERT_GE(entries.size(), 38u) << "the corpus in " << dir << " is missing or incomplete";
  pc::dos::SetCurrentDirectory(dir);

  std::set<std::string> kindsSeen;
  for (const OracleEntry& e : entries) {
    SCOPED_TRACE(e.name + " (" + e.kind + ", Pillow mode " + e.mode + ")");
    kindsSeen.insert(e.kind);
    const Bytes idx = pictures_test::ReadBytes(dir + "/" + e.name + ".idx");
    const Bytes pal = pictures_test::ReadBytes(dir + "/" + e.name + ".pal");
    LoadEntry(e);
    ASSERT_EQ(pictures::pictureFailed, 0);
    const Bytes dac = DacBytes();

    if (e.kind == "colours256") {
      ASSERT_EQ(idx.size(), static_cast<std::size_t>(e.width) * e.height);
      ASSERT_EQ(pal.size(), 768u);
      EXPECT_EQ(CountScreenMismatches(e, [&](int x, int y) { return idx[y * e.width + x]; }), 0);
      EXPECT_EQ(CountDacMismatches(e.name, dac, [&](int i) { return pal[i] >> 2; }), 0);
      EXPECT_EQ(Bytes(pictures::PicturePalette.begin(), pictures::PicturePalette.end()), dac);
      EXPECT_EQ(CountColourMismatches(e, dir), 0);
    } else if (e.kind == "colours16") {
      ASSERT_EQ(idx.size(), static_cast<std::size_t>(e.width) * e.height);
      EXPECT_EQ(CountScreenMismatches(e, [&](int x, int y) { return idx[y * e.width + x]; }), 0);
      EXPECT_EQ(CountDacMismatches(e.name, dac,
                                   [&](int i) { return i < 48 ? pal[i] >> 2 : dacBefore_[i]; }),
                0)
          << "entries 0..15 from the Colormap, the others as they were";
      EXPECT_EQ(CountColourMismatches(e, dir), 0);
    } else if (e.kind == "mono") {
      ASSERT_EQ(idx.size(), static_cast<std::size_t>(e.width) * e.height);
      EXPECT_EQ(
          CountScreenMismatches(e, [&](int x, int y) { return idx[y * e.width + x] ? 15 : 0; }), 0);
      EXPECT_EQ(dac, dacBefore_) << "a monochrome picture leaves the DAC alone";
    } else if (e.kind == "rgbplanes") {
      // Each plane's line is a row of its own: row r shows plane r mod 3 of picture row r / 3,
      // and decoding stops after Ymax rows.
      ASSERT_EQ(idx.size(), static_cast<std::size_t>(e.width) * e.height * 3);
      EXPECT_EQ(CountScreenMismatches(
                    e, [&](int x, int y) { return idx[((y / 3) * e.width + x) * 3 + y % 3]; }),
                0);
      const Bytes file = pictures_test::ReadBytes(dir + "/" + e.name + ".pcx");
      EXPECT_EQ(
          CountDacMismatches(e.name, dac, [&](int i) { return file[file.size() - 768 + i] >> 2; }),
          0)
          << "the palette is the file's last 768 bytes, whatever they hold";
    } else {
      ADD_FAILURE() << "unexpected kind " << e.kind;
    }
  }
  EXPECT_EQ(kindsSeen, (std::set<std::string>{"colours256", "colours16", "mono", "rgbplanes"}));
}

}  // namespace
