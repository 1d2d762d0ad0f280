#include "kiosk/presentation/scene_opening.hpp"

#include "kiosk/display/palette.hpp"
#include "kiosk/display/panel.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/pictures/picture_loader.hpp"
#include "pc/bios/video_bios.hpp"
#include "pc/dos/console.hpp"
#include "pc/dos/random.hpp"

namespace presentation {

namespace {

// A tile is a plain panel of colour 0: every field of its style is 0.
constexpr display::PanelStyle kWipeTile{0, 0, 0, 0, 0, 0};
constexpr int kTileColumns = 10;
constexpr int kTileRows = 10;
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 48;
constexpr std::uint16_t kTilePauseMs = 2;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

constexpr int kDarkeningSteps = 11;
constexpr int kBrighteningSteps = 11;
constexpr std::uint16_t kBrighteningPauseMs = 50;

// INT 10h AH=12h BL=36h: VGA video refresh control, AL=1 off and AL=0 on.
constexpr std::uint16_t kRefreshControl = 0x1200;
constexpr std::uint16_t kRefreshControlSelect = 0x0036;

}  // namespace

void BlankDisplay(std::uint8_t off) {
  pc::Registers r;
  r.ax = static_cast<std::uint16_t>(kRefreshControl | off);
  r.bx = kRefreshControlSelect;
  pc::video_bios::Int10(r);
}

void BlockWipe() {
  for (int i = 0; i < kTileColumns; ++i) {
    for (int j = 0; j < kTileRows; ++j) {
      // Tiles are one pixel larger than their step, so neighbours overlap by one pixel.
      display::DrawPanel(static_cast<std::int16_t>(i * kTileWidth),
                         static_cast<std::int16_t>(j * kTileHeight),
                         static_cast<std::int16_t>(i * kTileWidth + kTileWidth),
                         static_cast<std::int16_t>(j * kTileHeight + kTileHeight), kWipeTile);
      pc::console::Delay(kTilePauseMs);
    }
  }
}

void LineWipe() {
  for (int y = 0; y < kScreenHeight; y += 2) {
    display::DrawLine(0, static_cast<std::int16_t>(y), kScreenWidth - 1,
                      static_cast<std::int16_t>(y), 0);
  }
  for (int x = 0; x < kScreenWidth; x += 2) {
    display::DrawLine(static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(x),
                      kScreenHeight - 1, 0);
  }
  for (int y = kScreenHeight - 1; y >= 1; y -= 2) {
    display::DrawLine(0, static_cast<std::int16_t>(y), kScreenWidth - 1,
                      static_cast<std::int16_t>(y), 0);
  }
}

void RandomWipe() {
  pc::Randomize();
  if (pc::Random(2) == 0) {
    LineWipe();
  } else {
    BlockWipe();
  }
}

void OpenScene(std::string_view fileName, std::uint8_t wipe) {
  if (wipe != 0) RandomWipe();
  BlankDisplay(1);
  pictures::LoadPicture(fileName, 0, 0, 0, 0, kScreenWidth, kScreenHeight,
                        pictures::PicturePalette);
  display::SavePalette();
  for (int step = 0; step < kDarkeningSteps; ++step) display::FadeStep(-1);
  BlankDisplay(0);
  for (int step = 0; step < kBrighteningSteps; ++step) {
    pc::console::Delay(kBrighteningPauseMs);
    display::FadeStep(+1);
  }
  // Components that the darkening drove to 0 come back only here.
  display::RestorePalette();
}

}  // namespace presentation
