/*
 * Runs the presentation from start-up to exit code. RunKiosk resets display, picture and keyboard
 * state, then goes through SetUp, RunMainMenu and ShutDown. The menu loop draws its scene, waits
 * for a key and calls a sub-menu; when that returns, the scene is drawn afresh. PanelStyles and
 * the text scale set here are shared state that the line-drawing code reads.
 */
#include "presentation/main_menu.hpp"

#include "display/palette.hpp"
#include "display/panel.hpp"
#include "display/raster.hpp"
#include "display/video_modes.hpp"
#include "hangul/glyph_store.hpp"
#include "hangul/text_style.hpp"
#include "keyboard/keyboard_guard.hpp"
#include "pictures/picture_loader.hpp"
#include "platform/bios_keyboard.hpp"
#include "platform/dos.hpp"
#include "platform/random.hpp"
#include "platform/trace.hpp"
#include "presentation/scene_opening.hpp"
#include "presentation/snowfall.hpp"
#include "presentation/text_lines.hpp"
#include "presentation/waits.hpp"
#include "presentation/warm_boot_notice.hpp"

namespace presentation {

namespace {

constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kSnowBoxStyle = 5;
constexpr std::uint8_t kPromptForeground = 15;
constexpr std::uint8_t kPromptBackground = 100;
constexpr std::uint8_t kPresentationMode = 4;
constexpr std::uint8_t kTextMode = 0;

using display::PanelFrame;
using display::PanelRaised;
using display::PanelShadow;
using display::PanelSunken;
using display::PanelThick;

// Styles 1 to 8: light, groove, dark, shadow (never set), fill, flags.
constexpr std::array<display::PanelStyle, 9> kPanelStyleValues = {{
    {0, 0, 0, 0, 0, 0},
    {9, 1, 8, 0, 1, PanelThick + PanelRaised},
    {8, 1, 9, 0, 14, PanelShadow + PanelThick + PanelSunken},
    {11, 0, 0, 0, 3, PanelThick + PanelRaised},
    {15, 7, 8, 0, 7, PanelShadow + PanelThick + PanelFrame},
    {13, 0, 0, 0, 5, PanelThick + PanelRaised},
    {15, 7, 8, 0, 55, PanelThick + PanelRaised},
    {15, 8, 8, 0, 100, PanelThick + PanelRaised},
    {15, 8, 8, 0, 80, PanelThick + PanelSunken},
}};

// Ties a key to the TextLines record that blinks when it is pressed and to the menu that opens
// next.
struct MainMenuItem {
  std::uint8_t key;
  std::uint8_t record;
  void (*subMenu)();
};

constexpr std::array<MainMenuItem, 3> kMainMenuItems = {{
    {'1', 1, GreetingMenu},
    {'2', 2, MembersMenu},
    {'3', 3, ClubInfoMenu},
}};

void DrawMainMenu() {
  platform::trace::Emit("screen", {{"name", "MainMenu"}, {"picture", "SEA.PCX"}});
  OpenScene("SEA.PCX", 0);
  // The prompt leaves the text scale at 1 x 1, so it is drawn before the scales below are set.
  ShowMenuPrompt(kPromptForeground, kPromptBackground);
  SetTextScale(2, 3);
  DrawTextLine(TextLines[0]);
  // DrawBoxedLine and BlinkBoxedLine set no scale of their own: the four lines here, and later the
  // blink of the chosen one, rely on this one.
  SetTextScale(1, 2);
  // Record 4 is boxed like the items but has no entry in kMainMenuItems, so the loop never picks
  // it.
  for (int record = 1; record <= 4; ++record) DrawBoxedLine(TextLines[record]);
  display::DrawPanel(SnowBox.x1, SnowBox.y1, SnowBox.x2, SnowBox.y2, PanelStyles[kSnowBoxStyle]);
}

}  // namespace

std::uint8_t SnowActive = 0;
std::array<display::PanelStyle, 9> PanelStyles{};

// Must run before the first panel is drawn, as the styles are all zeros until then. Shadow is not
// copied and keeps its initial 0.
void InitPanelStyles() {
  for (std::size_t style = 1; style < PanelStyles.size(); ++style) {
    PanelStyles[style].light = kPanelStyleValues[style].light;
    PanelStyles[style].groove = kPanelStyleValues[style].groove;
    PanelStyles[style].dark = kPanelStyleValues[style].dark;
    PanelStyles[style].fill = kPanelStyleValues[style].fill;
    PanelStyles[style].flags = kPanelStyleValues[style].flags;
  }
}

void SetTextScale(std::uint8_t scaleX, std::uint8_t scaleY) {
  hangul::TextStyle.scaleX = scaleX;
  hangul::TextStyle.scaleY = scaleY;
}

void SetUp() {
  platform::Randomize();
  CreateFlakes();
  platform::dos::SetBreakFlag(false);
  platform::console::SetCheckBreak(false);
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
      // '2' selects record 2 and MembersMenu. A key without an entry, such as '7', leaves chosen
      // null, and the loop waits again without redrawing the scene.
      for (const MainMenuItem& item : kMainMenuItems) {
        if (item.key == key) chosen = &item;
      }
    }
    // Cleared ahead of both ways out, so the flag is not left at 1 during the blink, in a sub-menu
    // or after Esc.
    SnowActive = 0;
    if (escape) return;
    BlinkBoxedLine(TextLines[chosen->record]);
    chosen->subMenu();
  }
}

void ShutDown() {
  hangul::FreeGlyphStore();
  display::SelectMode(kTextMode);
}

int RunKiosk() {
  // Program start: video state and palette copies zero, nothing hooked.
  display::ResetVideoState();
  display::ResetPalettes();
  display::DetectVesa();
  display::InitRaster();
  pictures::InitPictureSettings();
  keyboard::InitKeyboardGuard();
  SnowActive = 0;
  SetUp();
  RunMainMenu();
  ShutDown();
  return 0;
}

}  // namespace presentation
