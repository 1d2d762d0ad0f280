// Scene opening: the wipes, the blanked load, the darkened start and the fade-in, watched
// through the headless host as the virtual clock runs.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <variant>
#include <vector>

#include "hosts/common/frame.hpp"
#include "kiosk/display/palette.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/pictures/picture_loader.hpp"
#include "kiosk/presentation/presentation_fixture.hpp"
#include "kiosk/presentation/scene_opening.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/chips/dac.hpp"
#include "support/display_memory.hpp"
#include "support/test_machine.hpp"

namespace {

using presentation_test::kHeight;
using presentation_test::kWidth;
using presentation_test::PresentationTest;
using Rgb = std::array<std::uint8_t, 3>;

// Any value but 0 would serve as the fill, since the wipes leave 0 behind and the tests look for
// that.
constexpr std::uint8_t kMarker = 0xEE;
constexpr int kWatched = 5;  // the DAC entry whose fade is followed
constexpr Rgb kWatchedColour = {5, 20, 63};

// The DAC is a flat array of red, green and blue levels, so entry 5 is bytes 15, 16 and 17.
Rgb DacEntry(int index) {
  const auto& c = pc::dac::Colours();
  return {c[index * 3], c[index * 3 + 1], c[index * 3 + 2]};
}

bool Blanked() {
  return pc::video_bios::CurrentScreen().blanked;
}

// A 640 x 480 picture of diagonal bands of colours 1..40 whose entry 5 is (5, 20, 63).
std::vector<std::uint8_t> ScenePicture() {
  // The file is built by hand as a PCX: a 128-byte header, 640 x 480 pixel bytes, a marker byte
  // and 768 palette bytes. Header fields not set below stay 0.
  std::vector<std::uint8_t> file(128, 0);
  file[0] = 10;
  file[1] = 5;
  file[2] = 1;
  file[3] = 8;
  // The last column and row are stored low byte first: 639 becomes 0x7F, 0x02.
  file[8] = 639 & 0xFF;
  file[9] = 639 >> 8;
  file[10] = 479 & 0xFF;
  file[11] = 479 >> 8;
  file[65] = 1;
  file[66] = 640 & 0xFF;
  file[67] = 640 >> 8;
  // The pixel values run from 1 to 40. PCX treats bytes from 0xC0 up as run counts, so these small
  // values stand for themselves and no run-length encoder is needed. At (100, 50) the value is 1 +
  // 150 / 16 % 40 = 10, which the loading test looks for.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      file.push_back(static_cast<std::uint8_t>(1 + (x + y) / 16 % 40));
  }
  // This byte marks the 256-colour palette and has to stand exactly 769 bytes before the end of
  // the file.
  file.push_back(0x0C);
  for (int e = 0; e < 256; ++e) {
    const Rgb c = e == kWatched ? kWatchedColour : Rgb{static_cast<std::uint8_t>(e % 64), 30, 40};
    // The file holds 8-bit levels and the DAC 6-bit ones, so levels are shifted up by two: 63 is
    // written as 252 and comes back as 63 after loading.
    for (const std::uint8_t level : c) file.push_back(static_cast<std::uint8_t>(level << 2));
  }
  return file;
}

class SceneOpeningTest : public PresentationTest {
 protected:
  // Each test gets a folder of its own, named after it and emptied first, so files from an earlier
  // run cannot turn up. It holds SCENE.PCX and nothing else, which makes NOTHERE.PCX a missing
  // picture.
  void SetUp() override {
    directory_ = kiosk_test::TestOutputDir() + "/files/" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    const std::vector<std::uint8_t> picture = ScenePicture();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the machine starts.
    std::ofstream(directory_ + "/SCENE.PCX", std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()),
               static_cast<std::streamsize>(picture.size()));
    hosts::HeadlessOptions options;
    options.directory = directory_;
    Start(options);
  }

  // The values entry kWatched takes on while the display is shown, each once in order.
  void WatchFade() {
    // Looking five times a millisecond is far finer than the 50 ms between brightening steps, so
    // no step can slip by unseen.
    host_->periodNs = 200'000;
    host_->onPeriod = [this](pc::Nanoseconds) {
      // Palette changes made while the display is blanked are invisible to a viewer and must not
      // enter the list.
      if (Blanked()) return;
      const Rgb now = DacEntry(kWatched);
      if (shown_.empty() || shown_.back() != now) shown_.push_back(now);
    };
  }

  // Darkening takes 11 from each level and stops at 0, so (5, 20, 63) becomes (0, 9, 52). Eleven
  // steps then add 1 to green and blue, while red, once at 0, stays there. With the starting value
  // that makes twelve colours.
  static std::vector<Rgb> ExpectedFade() {
    std::vector<Rgb> fade;
    for (int k = 0; k <= 11; ++k) {
      fade.push_back({0, static_cast<std::uint8_t>(9 + k), static_cast<std::uint8_t>(52 + k)});
    }
    return fade;  // (0, 9, 52) after the darkening, up to (0, 20, 63)
  }

  std::string directory_;
  std::vector<Rgb> shown_;
};

TEST_F(SceneOpeningTest, BlankDisplaySwitchesTheRefreshOffAndOn) {
  FillScreen(7);
  presentation::BlankDisplay(1);
  EXPECT_TRUE(Blanked());
  const hosts::Frame frame = hosts::CaptureScreen();
  EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), 0u),
            static_cast<std::ptrdiff_t>(frame.pixels.size()))
      << "a blanked display shows black";
  presentation::BlankDisplay(0);
  EXPECT_FALSE(Blanked());
  EXPECT_EQ(Pixel(10, 10), 7) << "blanking leaves display memory alone";
}

TEST_F(SceneOpeningTest, BlockWipeClearsTilesColumnByColumnTopToBottom) {
  FillScreen(kMarker);
  // A tile's area takes in one extra column and row that it shares with its neighbours, cut off at
  // the screen's edge. Tile (0, 0) covers x 0 to 64 and y 0 to 48, and tile (9, 9) covers x 576 to
  // 639 and y 432 to 479.
  auto tileClear = [](int i, int j) {
    for (int y = j * 48; y <= std::min(j * 48 + 48, kHeight - 1); ++y) {
      for (int x = i * 64; x <= std::min(i * 64 + 64, kWidth - 1); ++x) {
        if (Pixel(x, y) != 0) return false;
      }
    }
    return true;
  };
  std::vector<std::pair<int, int>> order;
  std::set<std::pair<int, int>> done;
  int mostAtOneLook = 0;
  // Eight looks fit into the 2 ms pause after a tile, so two tiles turning up in one look would
  // mean the pause was lost.
  host_->periodNs = 250'000;
  host_->onPeriod = [&](pc::Nanoseconds) {
    int now = 0;
    for (int i = 0; i < 10; ++i) {
      for (int j = 0; j < 10; ++j) {
        // A tile is entered the first time it is found clear, so order holds no duplicates and can
        // be compared with the expected list directly.
        if (done.count({i, j}) == 0 && tileClear(i, j)) {
          done.insert({i, j});
          order.push_back({i, j});
          ++now;
        }
      }
    }
    mostAtOneLook = std::max(mostAtOneLook, now);
  };
  presentation::BlockWipe();
  // The callback refers to this function's locals, so it is taken off before they go out of scope.
  host_->onPeriod = nullptr;

  EXPECT_EQ(mostAtOneLook, 1) << "each tile should be seen finished on its own";
  std::vector<std::pair<int, int>> expected;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) expected.push_back({i, j});
  }
  EXPECT_EQ(order, expected) << "tiles (column, row) must finish in this order";
  EXPECT_EQ(std::count(pc::video_bios::DisplayMemory(),
                       pc::video_bios::DisplayMemory() + kWidth * kHeight, 0),
            kWidth * kHeight);
  EXPECT_GE(NowMs(), 200.0) << "a pause of 2 ms after each of the 100 tiles";
}

TEST_F(SceneOpeningTest, LineWipeLeavesEveryPixel0) {
  std::uint8_t* memory = kiosk_test::WritableDisplayMemory();
  // The values run from 1 to 251, so a 0 found afterwards can only come from the wipe.
  for (int i = 0; i < kWidth * kHeight; ++i) memory[i] = static_cast<std::uint8_t>(1 + i % 251);
  presentation::LineWipe();
  EXPECT_EQ(std::count(memory, memory + kWidth * kHeight, 0), kWidth * kHeight);
}

TEST_F(SceneOpeningTest, RandomWipeRunsOneOfTheTwoWipes) {
  std::set<std::string> seen;
  // The rounds differ in the second of the start time, and that is what makes the choice of wipe
  // vary between them.
  for (int second = 0; second < 8; ++second) {
    hosts::HeadlessOptions options;
    options.directory = directory_;
    options.startTime = {10, 0, static_cast<std::uint8_t>(second), 0};
    TearDown();  // of the machine before; the fixture's own TearDown ends the last one
    Start(options);
    FillScreen(kMarker);
    std::string kind;
    host_->periodNs = 100'000;
    host_->onPeriod = [&](pc::Nanoseconds) {
      // The first telling look decides. Later in the wipe both kinds approach the same cleared
      // screen and could no longer be told apart.
      if (!kind.empty()) return;
      const bool row0 = Pixel(320, 0) == 0;
      const bool row1 = Pixel(320, 1) == 0;
      const bool tile0 = Pixel(10, 10) == 0;
      const bool farTile = Pixel(600, 10) == 0;
      // Row 10 is clear at x 600 while row 1 still stands, so lines are not being cleared in plain
      // top-to-bottom order. The block wipe cannot look like this, because it reaches the tile at
      // x 600 in its last column, long after row 1 at x 320 is gone.
      if (row0 && !row1 && farTile) kind = "line";
      if (tile0 && !farTile) kind = "block";
    };
    presentation::RandomWipe();
    host_->onPeriod = nullptr;
    EXPECT_FALSE(kind.empty()) << "neither wipe's first steps were seen";
    seen.insert(kind);
    EXPECT_EQ(std::count(pc::video_bios::DisplayMemory(),
                         pc::video_bios::DisplayMemory() + kWidth * kHeight, 0),
              kWidth * kHeight)
        << "after the " << kind << " wipe";
  }
  EXPECT_EQ(seen.size(), 2u) << "eight times of day should pick both wipes";
}

TEST_F(SceneOpeningTest, PictureIsLoadedBlankedThenComesUpDarkenedAndBrightens) {
  int pictureEvents = 0;
  // These checks run inside the event, while the scene is still opening. After OpenScene returns
  // the display is on again and the blanked state could not be seen.
  host_->onEvent = [&](const events::Event& event) {
    if (std::holds_alternative<events::PictureFailed>(event)) {
      ADD_FAILURE() << "SCENE.PCX failed";
    }
    const auto* opened = std::get_if<events::PictureOpened>(&event);
    if (opened == nullptr) return;
    ++pictureEvents;
    EXPECT_EQ(opened->name, "SCENE.PCX");
    EXPECT_TRUE(Blanked()) << "the picture is drawn while the display is blanked";
    EXPECT_EQ(Pixel(100, 50), 1 + 150 / 16 % 40) << "the picture stands on the screen";
    EXPECT_EQ(DacEntry(kWatched), kWatchedColour) << "the DAC holds its colours";
  };
  WatchFade();
  presentation::OpenScene("SCENE.PCX", 0);
  host_->onPeriod = nullptr;
  host_->onEvent = nullptr;

  EXPECT_EQ(pictureEvents, 1);
  std::vector<Rgb> expected = ExpectedFade();
  // The last colour is the full one: the brightening ends at (0, 20, 63), and the restore
  // afterwards adds the red 5.
  expected.push_back(kWatchedColour);
  EXPECT_EQ(shown_, expected) << "entry (5, 20, 63) is shown as (0, 9, 52) .. (0, 20, 63) "
                                 "and only the restore brings back its red";
  EXPECT_FALSE(Blanked());
  const std::vector<std::uint8_t> dac(pc::dac::Colours().begin(), pc::dac::Colours().end());
  EXPECT_EQ(std::vector<std::uint8_t>(display::SavedPalette.begin(), display::SavedPalette.end()),
            dac);
  // After opening, the saved, working and picture palettes must all agree with the DAC, or a later
  // fade would start from colours that are not on the screen.
  EXPECT_EQ(display::WorkingPalette, display::SavedPalette);
  EXPECT_EQ(
      std::vector<std::uint8_t>(pictures::PicturePalette.begin(), pictures::PicturePalette.end()),
      dac);
  EXPECT_GE(NowMs(), 11 * 50.0) << "eleven brightening steps 50 ms apart";
}

// Without a graphics mode the loader returns before it looks for the file, leaving
// pictureFailed as the last load left it; what is published is what happened, not the flag.
TEST_F(SceneOpeningTest, WithoutAGraphicsModeEveryPictureIsSaidToFail) {
  hosts::HeadlessOptions options;
  options.directory = directory_;
  options.vesa = false;
  Start(options);
  ASSERT_EQ(display::VideoState.graphicsActive, 0);
  // One file exists in the folder and the other does not, yet both must give the same reason,
  // because the file is not looked for.
  for (const char* name : {"SCENE.PCX", "NOTHERE.PCX"}) {
    pictures::pictureFailed = 0;
    // Events pile up over the whole run of the machine, so only those from this index on belong to
    // the call under test.
    const std::size_t before = Events().size();
    presentation::OpenScene(name, 0);
    std::vector<events::Event> pictures;
    for (std::size_t i = before; i < Events().size(); ++i) {
      const events::Event& e = Events()[i].event;
      if (std::holds_alternative<events::PictureOpened>(e) ||
          std::holds_alternative<events::PictureFailed>(e)) {
        pictures.push_back(e);
      }
    }
    ASSERT_EQ(pictures.size(), 1u) << name;
    EXPECT_EQ(pictures[0],
              events::Event(events::PictureFailed{name, events::PictureFailure::NoGraphicsMode}))
        << name;
    EXPECT_EQ(pictures::pictureFailed, 0) << name << ": the flag is left as it was";
  }
}

TEST_F(SceneOpeningTest, MissingPictureStillFadesThePreviousScreen) {
  FillScreen(kWatched);
  // No picture will set entry 5 here, so it gets the watched colour by hand and the same fade can
  // be expected as after a successful load.
  display::SetDacEntry(kWatched, kWatchedColour[0], kWatchedColour[1], kWatchedColour[2]);
  std::vector<events::Event> pictures;
  host_->onEvent = [&](const events::Event& event) {
    if (std::holds_alternative<events::PictureOpened>(event) ||
        std::holds_alternative<events::PictureFailed>(event)) {
      pictures.push_back(event);
    }
  };
  WatchFade();
  presentation::OpenScene("NOTHERE.PCX", 0);
  host_->onPeriod = nullptr;
  host_->onEvent = nullptr;

  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0],
            events::Event(events::PictureFailed{"NOTHERE.PCX", events::PictureFailure::Missing}));
  EXPECT_EQ(pictures::pictureFailed, 1);
  EXPECT_EQ(std::count(pc::video_bios::DisplayMemory(),
                       pc::video_bios::DisplayMemory() + kWidth * kHeight, kWatched),
            kWidth * kHeight)
      << "without a wipe the previous screen stays";
  std::vector<Rgb> expected = ExpectedFade();
  expected.push_back(kWatchedColour);
  EXPECT_EQ(shown_, expected) << "the previous screen's colours fade in all the same";
}

TEST_F(SceneOpeningTest, WithAWipeAMissingPictureLeavesABlackScreen) {
  FillScreen(kMarker);
  // The wipe comes first and the failed load draws nothing over it, so the screen stays 0. The
  // display must still be switched back on.
  presentation::OpenScene("NOTHERE.PCX", 1);
  EXPECT_EQ(std::count(pc::video_bios::DisplayMemory(),
                       pc::video_bios::DisplayMemory() + kWidth * kHeight, 0),
            kWidth * kHeight);
  EXPECT_FALSE(Blanked());
}

}  // namespace
