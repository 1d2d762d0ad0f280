/*
 * Powers on a fresh simulated machine, runs either the presentation's set-up or the whole kiosk on
 * it, and lets a test read pixels, virtual time and recorded events. Start and RunKioskWith both
 * tear down the previous run before they store the new host in host_. TearDown takes a null host_
 * to mean that nothing is left to release. Pixel, ScreenBytes and FillScreen treat display memory
 * as 640 bytes a row with one byte a pixel, while Events reads through host_ and so needs a start
 * first.
 */
#include "kiosk/presentation/presentation_fixture.hpp"

#include <cstring>
#include <filesystem>

#include "kiosk/display/display_start.hpp"
#include "kiosk/display/palette.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/keyboard/keyboard_guard.hpp"
#include "kiosk/pictures/picture_loader.hpp"
#include "kiosk/presentation/main_menu.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "kiosk/presentation/warm_boot_notice.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/clock.hpp"
#include "support/display_memory.hpp"
#include "support/test_machine.hpp"

namespace presentation_test {

hosts::HeadlessHost& PresentationTest::Start(const hosts::HeadlessOptions& options) {
  TearDown();  // a test may start afresh; what the last start took is given back first
  host_ = &kiosk_test::PowerOnMachine(options);
  display::StartDisplay();
  pictures::InitPictureSettings();
  keyboard::InitKeyboardGuard();
  // These are process-wide values that outlive a machine, so a new start puts them back by hand
  // before set-up runs.
  presentation::SnowActive = 0;
  presentation::ResetWarmBootNotice();
  presentation::SetUp();
  return *host_;
}

std::vector<kiosk_test::TimedEvent> PresentationTest::RunKioskWith(std::vector<std::string> script,
                                                                   std::string dir) {
  hosts::HeadlessOptions options;
  options.script = std::move(script);
  options.directory = dir.empty() ? EmptyDir() : dir;
  // A script that forgets its Esc ends the test program here rather than hanging it.
  options.limitSeconds = 1200;
  TearDown();
  host_ = &kiosk_test::PowerOnMachine(options);
  // An empty std::function throws when called, so watch is tested at each event.
  host_->onEvent = [this](const events::Event& event) {
    if (watch) watch(event);
  };
  EXPECT_EQ(presentation::RunKiosk(), 0);
  return Events();
}

std::vector<std::uint8_t> PresentationTest::ScreenBytes() {
  const std::uint8_t* memory = pc::video_bios::DisplayMemory();
  return std::vector<std::uint8_t>(memory, memory + kWidth * kHeight);
}

std::string PresentationTest::EmptyDir() {
  const std::string dir = kiosk_test::TestOutputDir() + "/no-pictures";
  std::filesystem::create_directories(dir);
  return dir;
}

// Clearing host_ makes a second call do nothing, which matters because a start calls this and
// gtest calls it again after the test.
void PresentationTest::TearDown() {
  if (host_ == nullptr) return;
  host_ = nullptr;
  keyboard::SetAllowPause(1);
  keyboard::SetAllowCtrlAltDel(1);
  hangul::FreeGlyphStore();
  presentation::ReleaseFlakes();
}

std::uint8_t PresentationTest::Pixel(int x, int y) {
  return pc::video_bios::DisplayMemory()[y * kWidth + x];
}

void PresentationTest::FillScreen(std::uint8_t colour) {
  std::memset(kiosk_test::WritableDisplayMemory(), colour, kWidth * kHeight);
}

// The clock counts nanoseconds, so 2,000,000 becomes 2.0.
double PresentationTest::NowMs() {
  return static_cast<double>(pc::Now()) / 1e6;
}

const std::vector<kiosk_test::TimedEvent>& PresentationTest::Events() const {
  return host_->Events();
}

}  // namespace presentation_test
