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
#include "kiosk/presentation/menus.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/scene_opening.hpp"
#include "kiosk/presentation/snowfall.hpp"
#include "kiosk/presentation/text_lines.hpp"
#include "kiosk/presentation/texts.hpp"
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

struct MainMenuItem {
  std::uint8_t key;
  std::uint8_t record;
  void (*subMenu)();
};

constexpr std::array<MainMenuItem, 3> kMainMenuItems = {{
    {'1', MainMenuItemRecords[0], GreetingMenu},
    {'2', MainMenuItemRecords[1], MembersMenu},
    {'3', MainMenuItemRecords[2], ClubInfoMenu},
}};

void DrawMainMenu() {
  AnnounceScreen(MainMenuName, MainMenuPicture);
  OpenScene(MainMenuPicture, 0);
  ShowMenuPrompt(MenuPromptFg, MenuPromptBg);
  SetTextScale(2, 3);
  DrawTextLine(TextLines[MainMenuTitleRecord], MainMenuTitleRecord);
  SetTextScale(1, 2);
  for (int record = MainMenuFirstBoxedRecord; record <= MainMenuLastBoxedRecord; ++record) {
    DrawBoxedLine(TextLines[record], record);
  }
  display::DrawPanel(SnowBox.x1, SnowBox.y1, SnowBox.x2, SnowBox.y2, PanelStyles[SnowBoxStyle]);
  std::array<ItemOnScreen, kMainMenuItems.size()> items{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i] = {kMainMenuItems[i].key, kMainMenuItems[i].record};
  }
  AnnounceMenu(MainMenuName, items, false);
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
  hangul::InitGlyphStore();
  display::SelectMode(kPresentationMode);
  InitPanelStyles();
  SetTextScale(2, 2);
}

void RunMainMenu() {
  for (;;) {
    DrawMainMenu();
    const MainMenuItem* chosen = nullptr;
    bool escape = false;
    while (chosen == nullptr && !escape) {
      SnowActive = 1;
      const std::uint8_t key = WaitMenuKey();
      if (key == kEsc) escape = true;
      for (const MainMenuItem& item : kMainMenuItems) {
        if (item.key == key) chosen = &item;
      }
    }
    SnowActive = 0;
    if (escape) return;
    BlinkBoxedLine(TextLines[chosen->record], chosen->record);
    chosen->subMenu();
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
