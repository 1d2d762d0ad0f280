/*
 * Runs the kiosk from start to exit: prepares the display, keyboard guard, glyphs and texts, then
 * loops on the main menu until Esc. Each turn of the loop draws the menu, waits with the snow
 * falling, and runs the chosen item's screen to its end before drawing the menu afresh. SnowActive
 * is the shared switch that limits the snow to the wait.
 */
#include "kiosk/presentation/main_menu.hpp"

#include "kiosk/display/display_start.hpp"
#include "kiosk/display/palette.hpp"
#include "kiosk/display/panel.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "kiosk/keyboard/keyboard_guard.hpp"
#include "kiosk/pictures/picture_loader.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/booth_loading.hpp"
#include "kiosk/presentation/menus.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/scene_opening.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "kiosk/presentation/waits.hpp"
#include "kiosk/presentation/warm_boot_notice.hpp"
#include "pc/dos/console.hpp"
#include "pc/dos/dos.hpp"
#include "pc/dos/random.hpp"

namespace presentation {

namespace {

constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kPresentationMode = 4;
constexpr std::uint8_t kTextMode = 0;

// Opens without a wipe, unlike the other screens. The snow box is drawn after the lines, in an
// area that CheckLayout keeps free of them.
void DrawMainMenu(const BoothScreen& menu) {
  AnnounceScreen(menu.name, menu.picture);
  OpenScene(menu.picture, 0);
  ShowMenuPrompt(menu.promptFg, menu.promptBg);
  DrawScreenLines(menu);
  display::DrawPanel(SnowBox.x1, SnowBox.y1, SnowBox.x2, SnowBox.y2, PanelStyles[SnowBoxStyle]);
  AnnounceMenu(menu, false);
}

}  // namespace

void SetUp() {
  pc::Randomize();
  CreateFlakes();
  pc::dos::SetBreakFlag(false);
  pc::console::SetCheckBreak(false);
  keyboard::SetAllowPause(0);
  keyboard::SetAllowCtrlAltDel(0);
  keyboard::SetWarmBootHandler(WarmBootNotice);
  // Must come before LoadBoothFile, which reads specialsReady to decide whether the special
  // characters may be used in the texts.
  hangul::InitGlyphStore();
  LoadBoothFile();
  display::SelectMode(kPresentationMode);
  InitPanelStyles();
  SetTextScale(2, 2);
}

// menu and chosen point into the current booth, so the booth must not be replaced while this runs.
void RunMainMenu() {
  for (;;) {
    const BoothScreen& menu = CurrentBooth().screens[0];
    DrawMainMenu(menu);
    const BoothItem* chosen = nullptr;
    bool escape = false;
    // A key that belongs to no item goes round again without a redraw. Esc wins even over an item
    // with the same key, because escape is tested first after the loop.
    while (chosen == nullptr && !escape) {
      SnowActive = 1;
      const std::uint8_t key = WaitMenuKey();
      if (key == kEsc) escape = true;
      for (const BoothItem& item : menu.items) {
        if (item.key == key) chosen = &item;
      }
    }
    // Switched off before anything else is drawn, so that no snow falls on the screens that the
    // item opens.
    SnowActive = 0;
    if (escape) return;
    ChooseItem(menu, *chosen);
  }
}

void ShutDown() {
  hangul::FreeGlyphStore();
  display::SelectMode(kTextMode);
}

int RunKiosk() {
  // Program start: video state and palette copies zero, nothing hooked.
  display::StartDisplay();
  pictures::InitPictureSettings();
  keyboard::InitKeyboardGuard();
  SnowActive = 0;
  SetUp();
  RunMainMenu();
  ShutDown();
  return 0;
}

}  // namespace presentation
