// The SDL host in this process on a private X server: emulated time keeps to the wall clock,
// and the screen shows display memory through the DAC, black while blanked and in text mode.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "events/events.hpp"
#include "hosts/common/frame.hpp"
#include "hosts/sdl/screen_images.hpp"
#include "hosts/sdl/sdl_display.hpp"
#include "hosts/sdl/sdl_host.hpp"
#include "hosts/sdl/sdl_speaker.hpp"
#include "hosts/sdl/speaker_recording.hpp"
#include "hosts/sdl/x_session.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/board.hpp"
#include "pc/chips/dac.hpp"
#include "pc/clock.hpp"
#include "pc/dos/console.hpp"
#include "pc/host.hpp"
#include "pc/publish.hpp"
#include "support/dac_registers.hpp"
#include "support/display_memory.hpp"
#include "support/test_machine.hpp"

namespace {

using Clock = std::chrono::steady_clock;

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = host_test::MissingXTool();
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
    x_ = std::make_unique<host_test::XServer>(800, 600);
    ASSERT_TRUE(x_->Ready()) << "Xvfb did not start";
    ::setenv("DISPLAY", x_->Display().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    host_ = std::make_unique<hosts::SdlHost>(hosts::SdlHostOptions{});
    ASSERT_TRUE(host_->Open());
    pc::PowerOn(*host_);
    pc::console::Delay(1000);  // the boot, unpaced: each test begins where a kiosk keeps step
  }
  void TearDown() override {
    host_.reset();  // closes the window before the X server goes
    x_.reset();
    kiosk_test::PowerOnMachine();  // later tests find a machine on a host that still exists
  }

  // 640 x 480 with 256 colours, as the video BIOS sets it.
  static void SetGraphicsMode() {
    pc::Registers r;
    r.ax = 0x4F02;
    r.bx = 0x101;
    pc::video_bios::Int10(r);
    ASSERT_EQ(r.ax, 0x004F);
  }
  static void Refresh(std::uint8_t off) {
    pc::Registers r;
    r.ax = static_cast<std::uint16_t>(0x1200 | off);
    r.bx = 0x36;
    pc::video_bios::Int10(r);
  }
  // Bands of every colour index, and a DAC of 256 different colours.
  static void PaintTestPicture() {
    std::uint8_t* memory = kiosk_test::WritableDisplayMemory();
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) memory[y * 640 + x] = static_cast<std::uint8_t>(x / 3 + y / 2);
    }
    for (int i = 0; i < 256; ++i) {
      kiosk_test::SetDacRegister(i, static_cast<std::uint8_t>(i % 64),
                                 static_cast<std::uint8_t>(63 - i % 64),
                                 static_cast<std::uint8_t>(i / 4));
    }
  }
  // The screen as soon as it is as wanted, the guest spending emulated time meanwhile as a
  // running kiosk would (so the host goes on presenting); the last screenshot after 5 s.
  hosts::Frame ScreenWhen(const std::function<bool(const hosts::Frame&)>& wanted) {
    hosts::Frame screen;
    const auto end = Clock::now() + std::chrono::seconds(5);
    do {
      pc::console::Delay(50);
      screen = Screenshot();
    } while (!wanted(screen) && Clock::now() < end);
    return screen;
  }
  hosts::Frame Screenshot() {
    // A file of each test's own: CTest runs the tests of this suite side by side.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::optional<hosts::Frame> frame =
        x_->Screenshot(kiosk_test::TestOutputDir() + "/sdl-host-" + name + ".xwd");
    EXPECT_TRUE(frame.has_value());
    return frame ? *frame : hosts::Frame{};
  }

  std::unique_ptr<host_test::XServer> x_;
  std::unique_ptr<hosts::SdlHost> host_;
};

double WallMsOfDelay(std::uint16_t ms) {
  const auto start = Clock::now();
  pc::console::Delay(ms);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Nothing of the boot is seen or heard, so it runs as fast as it can; the pacing begins with
// whichever of these comes first.
TEST_F(SdlHostTest, TheBootRunsUnpacedUntilItsEnd) {
  struct Ender {
    const char* what;
    std::function<void()> end;
  } const enders[] = {
      {"the first picture loaded", [] { pc::Publish(events::PictureOpened{"SEA.PCX"}); }},
      {"the first picture missing", [] { pc::Publish(events::PictureFailed{"SEA.PCX"}); }},
      {"a key wait", [] { pc::Publish(events::KeyWaitBegins{}); }},
      {"a tone", [] { pc::CurrentHost().Tone(440); }},
      {"a second of emulated time", [] { pc::console::Delay(600); }},
  };
  for (const Ender& e : enders) {
    SCOPED_TRACE(e.what);
    host_ = std::make_unique<hosts::SdlHost>(hosts::SdlHostOptions{});
    ASSERT_TRUE(host_->Open());
    pc::PowerOn(*host_);
    SetGraphicsMode();
    EXPECT_LT(WallMsOfDelay(400), 200) << "wall-clock ms of 400 emulated ms of the boot";
    e.end();
    // The first delay starts with no lag to make up, so it lasts at least its time; of all
    // nine the median, as load from other tests makes one late and the next one short.
    std::vector<double> wall;
    for (int attempt = 0; attempt < 9; ++attempt) wall.push_back(WallMsOfDelay(50));
    EXPECT_GT(wall[0], 45) << "wall-clock ms of the first 50 emulated ms after the boot";
    std::sort(wall.begin(), wall.end());
    EXPECT_GT(wall[4], 45) << "median wall-clock ms of 50 emulated ms after the boot";
    pc::CurrentHost().Silence();
  }
}

// A boot that ends within a refresh shows nothing before its end, so the first frame is the
// picture it ends with; one that lasts longer (a slow machine) has the window black meanwhile.
TEST_F(SdlHostTest, TheFirstFrameShowsTheBootsEndUnlessTheBootOutlastsARefresh) {
  for (const bool slow : {false, true}) {
    SCOPED_TRACE(slow ? "a slow boot" : "a quick boot");
    host_ = std::make_unique<hosts::SdlHost>(hosts::SdlHostOptions{});
    ASSERT_TRUE(host_->Open());
    const auto opened = Clock::now();
    pc::PowerOn(*host_);
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(40));
    pc::console::Delay(5);
    // A quick boot takes microseconds; only a machine too loaded to give it one refresh of
    // 60 Hz makes it a slow one, and then there is nothing to tell.
    const bool quick = Clock::now() - opened < std::chrono::milliseconds(16);
    if (slow || quick) {
      EXPECT_EQ(hosts::sdl::PresentedFrames().frames, slow ? 1 : 0) << "frames in the boot";
    }
    SetGraphicsMode();
    PaintTestPicture();
    EXPECT_EQ(hosts::sdl::PresentedFrames().pictureFrames, 0) << "picture frames in the boot";
    pc::Publish(events::PictureOpened{"SEA.PCX"});
    pc::console::Delay(5);
    EXPECT_EQ(hosts::sdl::PresentedFrames().pictureFrames, 1) << "picture frames after it";
  }
}

// The sound device is opened after the boot; a tone that ended the boot sounds from then on.
TEST_F(SdlHostTest, AToneThatEndsTheBootSounds) {
  const std::string recording = kiosk_test::TestOutputDir() + "/boot-tone.raw";
  host_.reset();
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "0", 1);
  host_ = std::make_unique<hosts::SdlHost>(hosts::SdlHostOptions{});
  const bool opened = host_->Open();
  if (opened) {
    pc::PowerOn(*host_);
    pc::CurrentHost().Tone(1000);
    pc::console::Delay(200);
    pc::CurrentHost().Silence();
    pc::console::Delay(50);
  }
  host_.reset();  // the recording is complete once the device is closed
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_DISKAUDIODELAY");
  ASSERT_TRUE(opened);

  const int rate = hosts::sdl::kSpeakerRate;
  const std::vector<host_test::Tone> tones =
      host_test::TonesIn(host_test::RecordedSamples(recording), rate);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_NEAR(tones[0].hz, 1000, 20);
  // SDL's disk writer has no clock of its own and is let run up to 100 ms ahead of the wall
  // clock; a tone that is already on when it opens fills that lead as well. A sound thread
  // held up by load loses time instead.
  const double ms = 1000.0 * static_cast<double>(tones[0].length) / rate;
  EXPECT_GT(ms, 150) << "ms of the tone";
  EXPECT_LT(ms, 330) << "ms of the tone";
}

TEST_F(SdlHostTest, DelaysLastAsLongOnTheWallClock) {
  for (const int ms : {1, 2, 10, 50, 250}) {
    // The median of nine: a moment's load from other tests makes one delay late, and the host
    // then makes up for it by running the next one short; neither decides the median.
    std::vector<double> wall;
    for (int attempt = 0; attempt < 9; ++attempt) {
      const auto start = Clock::now();
      const pc::Nanoseconds emulatedStart = pc::Now();
      pc::console::Delay(static_cast<std::uint16_t>(ms));
      wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      // The timer interrupts that fall into the delay cost their port accesses on top.
      EXPECT_NEAR(static_cast<double>(pc::Now() - emulatedStart) / 1e6, ms, 0.1)
          << "emulated ms of Delay(" << ms << ")";
    }
    std::sort(wall.begin(), wall.end());
    // Sleeping wakes a little late on a busy machine; 3 % is still far from a host that
    // races ahead or loses the time it spends presenting frames.
    EXPECT_NEAR(wall[wall.size() / 2], ms, std::max(2.0, ms * 0.03))
        << "median wall-clock ms of Delay(" << ms << ")";
  }
}

host_test::Comparison Compared(const hosts::Frame& screen) {
  return host_test::CompareScreen(screen, hosts::CaptureScreen(), {});
}

std::size_t NonBlack(const hosts::Frame& frame) {
  return frame.pixels.size() - std::count(frame.pixels.begin(), frame.pixels.end(), 0u);
}

TEST_F(SdlHostTest, TheScreenShowsDisplayMemoryThroughTheDac) {
  SetGraphicsMode();
  PaintTestPicture();
  host_test::Comparison shown =
      Compared(ScreenWhen([](const hosts::Frame& f) { return Compared(f).Same(); }));
  EXPECT_TRUE(shown.Same()) << shown.mismatches
                            << " picture pixels differ (first: " << shown.firstMismatch << "), "
                            << shown.barPixels << " pixels of the bars are not black";
  // A colour change alone reaches the screen too.
  kiosk_test::SetDacRegister(0, 63, 63, 63);
  shown = Compared(ScreenWhen([](const hosts::Frame& f) { return Compared(f).Same(); }));
  EXPECT_TRUE(shown.Same()) << shown.mismatches << " picture pixels differ after a colour change "
                            << "(first: " << shown.firstMismatch << ")";
}

// Frames carry only what changed: writes through the window anywhere in display memory, a
// colour change; nothing at all is sent while nothing changes.
TEST_F(SdlHostTest, WritesAndColourChangesReachTheScreenAndNothingElseIsSent) {
  SetGraphicsMode();
  PaintTestPicture();
  const auto same = [](const hosts::Frame& f) { return Compared(f).Same(); };
  ASSERT_TRUE(Compared(ScreenWhen(same)).Same()) << "the test picture is shown";
  const auto Frames = [] { return hosts::sdl::PresentedFrames().frames; };
  const auto SetBank = [](std::uint16_t bank) {
    pc::Registers r;
    r.ax = 0x4F05;
    r.dx = bank;
    pc::video_bios::Int10(r);
  };
  struct Write {
    const char* what;
    std::function<void()> write;
  } const writes[] = {
      {"one pixel at the top left", [&] { SetBank(0), pc::window::WriteByte(0, 200); }},
      {"one pixel in the second bank",
       [&] { SetBank(1), pc::window::WriteByte(65920 - 65536, 17); }},
      {"a fill across rows at the end of a bank",
       [&] { SetBank(2), pc::window::Fill(65536 - 1000, 3, 1000); }},
      {"a copy into the last row",
       [&] {
         std::vector<std::uint8_t> bytes(640, 99);
         SetBank(4);
         pc::window::Copy(479 * 640 - 4 * 65536, bytes.data(), bytes.size());
       }},
      {"a new colour", [] { kiosk_test::SetDacRegister(17, 1, 2, 3); }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.what);
    pc::console::Delay(100);  // the last change is on the screen by now
    const long before = Frames();
    pc::console::Delay(200);
    EXPECT_EQ(Frames(), before) << "frames sent while nothing changed";
    w.write();
    const hosts::Frame screen = ScreenWhen(same);
    const host_test::Comparison shown = Compared(screen);
    EXPECT_TRUE(shown.Same()) << shown.mismatches
                              << " picture pixels differ (first: " << shown.firstMismatch << ")";
    EXPECT_GT(Frames(), before) << "the change was sent";
  }
  // The colour a register already has is no change.
  const long before = Frames();
  const pc::dac::Registers& colours = pc::dac::Colours();
  kiosk_test::SetDacRegister(5, colours[15], colours[16], colours[17]);
  pc::dac::TakeChanged();
  pc::dac::WriteWriteIndex(5);
  for (int i = 15; i < 18; ++i) pc::dac::WriteData(pc::dac::Colours()[i]);
  pc::console::Delay(200);
  EXPECT_EQ(Frames(), before) << "frames sent for a colour written again as it was";
}

TEST_F(SdlHostTest, TheScreenIsBlackWhileBlankedAndInTextMode) {
  const auto shows = [](const hosts::Frame& f) { return NonBlack(f) > 100'000; };
  const auto black = [](const hosts::Frame& f) { return NonBlack(f) == 0; };
  SetGraphicsMode();
  PaintTestPicture();
  ASSERT_GT(NonBlack(ScreenWhen(shows)), 100'000u) << "the picture is shown before blanking";
  Refresh(1);
  EXPECT_EQ(NonBlack(ScreenWhen(black)), 0u) << "pixels not black while the display is blanked";
  Refresh(0);
  EXPECT_GT(NonBlack(ScreenWhen(shows)), 100'000u) << "the picture is back after unblanking";
  pc::Registers text;
  text.ax = 0x0003;
  pc::video_bios::Int10(text);
  EXPECT_EQ(NonBlack(ScreenWhen(black)), 0u) << "pixels not black in text mode";
}

}  // namespace
