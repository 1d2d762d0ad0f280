// Converted pictures decode, in our loader, in Pillow and in pcxtoppm, to exactly the
// indices and palette the converter meant, and keep their screen's reserved entries at the
// template's colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "authoring/picture_conversion.hpp"
#include "kiosk/pictures/oracle_files.hpp"
#include "kiosk/pictures/pcx_writer.hpp"
#include "kiosk/pictures/picture_fixture.hpp"
#include "kiosk/pictures/picture_loader.hpp"

namespace {

using authoring::Fit;

// A row with nothing reserved needs "" and not a null pointer, because OutputName and the
// round-trip test both read screen[0].
struct RoundTripCase {
  const char* input;
  const char* screen;  // "": nothing reserved
  Fit fit;
  int minColours;  // distinct indices the picture must at least use
};

// Row order matters: the pictures made from these rows are later matched with the oracle's
// manifest by position. The minimum of 1 for one.png is met by any non-empty picture, so that row
// rests on the other checks.
constexpr RoundTripCase kCases[] = {
    {"gradient.png", "", Fit::Cover, 200},
    {"noise.png", "MainMenu", Fit::Cover, 200},
    {"drawing.png", "GreetingPage", Fit::Contain, 20},
    {"transparent.png", "GroupPage4", Fit::Stretch, 20},
    {"portrait.jpg", "SEA.PCX", Fit::Contain, 100},
    {"photo.jpg", "OfficersPage", Fit::Cover, 200},
    {"one.png", "GreetingMenu", Fit::Cover, 1},
};

std::string Input(const std::string& name) {
  return std::string(AUTHORING_INPUTS_DIR) + "/" + name;
}

// "gradient.png" with "" gives "gradient.pcx", and "noise.png" with "MainMenu" gives
// "noise-reserved.pcx". Neither the screen's name nor the fit is in the result, so two rows with
// one input that both reserve colours would write the same file.
std::string OutputName(const RoundTripCase& c) {
  std::string name = c.input;
  return name.substr(0, name.find('.')) + (c.screen[0] != 0 ? "-reserved" : "") + ".pcx";
}

class RoundTripTest : public pictures_test::PictureTest {};

// Works in two passes: the loop converts each row and checks it with our loader, collecting
// pictures and file paths, then one run of the oracle script decodes all the files together.
TEST_F(RoundTripTest, ConvertedPicturesDecodeToTheirIndicesAndPalette) {
  std::vector<authoring::IndexedPicture> made;
  std::string files;
  for (const RoundTripCase& c : kCases) {
    SCOPED_TRACE(c.input);
    // Made anew for each row, so one screen's reservation cannot carry over into the next row.
    authoring::Conversion conversion;
    conversion.input = Input(c.input);
    conversion.fit = c.fit;
    presentation::ScreenColours screen;
    if (c.screen[0] != 0) {
      screen = presentation::FindScreenColours(c.screen);
      // A screen name that is not found must stop the test here, or the row would go on with
      // nothing to check as reserved.
      ASSERT_FALSE(screen.name.empty()) << c.screen;
      conversion.reservation = authoring::ReserveFor(screen, authoring::DefaultTemplate());
    }
    const authoring::ConversionResult result = authoring::Convert(conversion);
    ASSERT_EQ(result.fault, authoring::ConversionFault::None) << result.error;
    const authoring::IndexedPicture& picture = result.picture;
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    ASSERT_EQ(picture.pixels.size(), 640u * 480u);
    const std::set<std::uint8_t> used(picture.pixels.begin(), picture.pixels.end());
    // A picture collapsed to a few colours would still survive the round trip unchanged, so this
    // floor is what catches a conversion that lost its colours.
    EXPECT_GE(static_cast<int>(used.size()), c.minColours);

    // The reserved entries hold the template's colours.
    const display::Palette colours = authoring::DefaultTemplate();
    for (const std::uint8_t index : screen.indices) {
      for (int k = 0; k < 3; ++k) {
        // Each entry takes three consecutive components: index 5 is at 15, 16 and 17.
        EXPECT_EQ(picture.palette[index * 3u + k], colours[index * 3u + k])
            << "reserved colour " << int(index) << " component " << k;
      }
    }

    // Our loader, as the kiosk opens a scene.
    const std::string name = OutputName(c);
    WriteFile(name, authoring::EncodePicture(picture));
    // Clears the previous row's picture, so that its pixels cannot pass for ones the loader failed
    // to draw.
    FillScreen(0);
    pictures::LoadPicture(name, 0, 0, 0, 0, 640, 480, pictures::PicturePalette);
    ASSERT_EQ(pictures::pictureFailed, 0);
    // Mismatches are counted and reported once, since a check for each of the 307,200 pixels could
    // flood the output.
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (Pixel(x, y) != picture.pixels[static_cast<std::size_t>(y) * 640 + x]) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels the loader decodes otherwise";
    for (int i = 0; i < 256; ++i) {
      const auto dac = Dac(i);
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dac[k], picture.palette[i * 3u + k]) << "DAC colour " << i << " component " << k;
      }
    }
    // The quotes keep a path with spaces as one shell argument, and the leading space separates it
    // from the one before.
    files += " '" + Path(name) + "'";
    made.push_back(picture);
  }

  // Pillow and pcxtoppm.
  const std::string oracle = Path("oracle");
  const std::string command = std::string("/usr/bin/python3 '") + PICTURE_ORACLE_SCRIPT +
                              "' --decode '" + oracle + "'" + files;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<pictures_test::OracleEntry> manifest = pictures_test::ReadManifest(oracle);
  // Every row has reached push_back by now, as a failed ASSERT leaves the test, so equal sizes
  // keep made[n] in range.
  ASSERT_EQ(manifest.size(), std::size(kCases));
  for (std::size_t n = 0; n < manifest.size(); ++n) {
    const pictures_test::OracleEntry& entry = manifest[n];
    const authoring::IndexedPicture& picture = made[n];
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(entry.kind, "colours256");
    EXPECT_EQ(entry.mode, "P");
    EXPECT_EQ(entry.width, 640);
    EXPECT_EQ(entry.height, 480);
    EXPECT_TRUE(pictures_test::ReadBytes(oracle + "/" + entry.name + ".idx") == picture.pixels)
        << "Pillow's indices differ";
    const std::vector<std::uint8_t> pal =
        pictures_test::ReadBytes(oracle + "/" + entry.name + ".pal");
    ASSERT_EQ(pal.size(), 768u);
    for (std::size_t k = 0; k < 768; ++k) {
      // The DAC matched the palette directly, but the file's bytes are compared through
      // PcxComponent, the form in which the palette is stored there.
      EXPECT_EQ(pal[k], pictures::PcxComponent(picture.palette[k]))
          << "Pillow's palette byte " << k;
    }
    const pictures_test::RgbImage ppm = pictures_test::ReadPpm(oracle + "/" + entry.name + ".ppm");
    ASSERT_EQ(ppm.width, 640);
    ASSERT_EQ(ppm.height, 480);
    int wrong = 0;
    for (std::size_t p = 0; p < picture.pixels.size(); ++p) {
      for (int k = 0; k < 3; ++k) {
        // A PPM holds colours and no indices, so the expected value goes from pixel to palette
        // entry to component. One wrong pixel can add up to three to the count.
        if (ppm.rgb[p * 3 + k] !=
            pictures::PcxComponent(picture.palette[picture.pixels[p] * 3u + k])) {
          ++wrong;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "pcxtoppm's colours differ";
  }
}

// Without a screen nothing is reserved: a picture of many colours takes all 256 entries.
TEST(QuantiserTest, WithoutAScreenEveryEntryIsThePicturesAndWithOneTheReservedStay) {
  authoring::Conversion conversion;
  conversion.input = Input("noise.png");
  const authoring::ConversionResult free = authoring::Convert(conversion);
  ASSERT_EQ(free.fault, authoring::ConversionFault::None) << free.error;
  // An eight-bit index has 256 values, so this size means that each of them occurs at least once.
  EXPECT_EQ(std::set<std::uint8_t>(free.picture.pixels.begin(), free.picture.pixels.end()).size(),
            256u);

  const presentation::ScreenColours screen = presentation::FindScreenColours("GroupPage1");
  // The same conversion is reused: the input stays noise.png, and only the reservation and the
  // colour limit change.
  conversion.reservation = authoring::ReserveFor(screen, authoring::DefaultTemplate());
  conversion.quantiser.colours = 40;
  const authoring::ConversionResult kept = authoring::Convert(conversion);
  ASSERT_EQ(kept.fault, authoring::ConversionFault::None) << kept.error;
  const std::set<std::uint8_t> used(kept.picture.pixels.begin(), kept.picture.pixels.end());
  int own = 0;
  for (const std::uint8_t index : used) {
    // Pixels may also use reserved entries, and those do not count towards the 40.
    if (std::find(screen.indices.begin(), screen.indices.end(), index) == screen.indices.end())
      ++own;
  }
  EXPECT_LE(own, 40) << "entries of the picture's own beyond --colours 40";
  // The lower bound keeps a nearly empty palette from passing the limit above.
  EXPECT_GT(own, 20);
}

}  // namespace
