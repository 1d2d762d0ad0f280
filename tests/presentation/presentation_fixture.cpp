/*
 * Brings a headless machine up to the state in which a test can draw and wait on it, and
 * afterwards undoes keyboard settings and frees buffers. Start has to come before Events, which
 * goes through the host pointer that Start sets.
 */
#include "presentation/presentation_fixture.hpp"

#include <cstring>

#include "display/palette.hpp"
#include "display/raster.hpp"
#include "display/video_modes.hpp"
#include "hangul/glyph_store.hpp"
#include "keyboard/keyboard_guard.hpp"
#include "pictures/picture_loader.hpp"
#include "platform/machine.hpp"
#include "platform/video_bios.hpp"
#include "presentation/main_menu.hpp"
#include "presentation/snowfall.hpp"
#include "presentation/warm_boot_notice.hpp"
#include "support/test_machine.hpp"

namespace presentation_test {

platform::HeadlessHost& PresentationTest::Start(const platform::HeadlessOptions& options) {
  host_ = &kiosk_test::PowerOnMachine(options);
  display::ResetVideoState();
  display::ResetPalettes();
  display::DetectVesa();
  display::InitRaster();
  pictures::InitPictureSettings();
  keyboard::InitKeyboardGuard();
  presentation::SnowActive = 0;
  presentation::ResetWarmBootNotice();
  presentation::SetUp();
  return *host_;
}

void PresentationTest::TearDown() {
  // host_ stays set, so when a test calls TearDown itself, the framework's own call can run the
  // releases a second time.
  if (host_ == nullptr) return;
  keyboard::SetAllowPause(1);
  keyboard::SetAllowCtrlAltDel(1);
  hangul::FreeGlyphStore();
  presentation::ReleaseFlakes();
}

std::uint8_t PresentationTest::Pixel(int x, int y) {
  // One byte a pixel, row after row: (3, 2) is byte 2 * 640 + 3 = 1283. Both coordinates must lie
  // on the screen.
  return platform::video_bios::DisplayMemory()[y * kWidth + x];
}

void PresentationTest::FillScreen(std::uint8_t colour) {
  std::memset(platform::video_bios::MutableDisplayMemory(), colour, kWidth * kHeight);
}

double PresentationTest::NowMs() {
  return static_cast<double>(platform::Now()) / 1e6;
}

std::vector<kiosk_test::LoggedEvent> PresentationTest::Events() const {
  return kiosk_test::ParseEvents(host_->Events());
}

}  // namespace presentation_test
