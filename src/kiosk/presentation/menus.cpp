/*
 * Runs the booth's screens below the main menu and holds the drawing steps that the main menu
 * shares. ChooseItem leads to RunScreen, which runs a page to its end or a menu for one key, and
 * that menu may call ChooseItem again, so the call depth follows the menu tree. Nothing is redrawn
 * on the way back: when the last screen ends, the whole chain returns to the main menu. The text
 * scale and colours are shared state that each drawing step sets for itself.
 */
#include "kiosk/presentation/menus.hpp"

#include <string>

#include "events/events.hpp"
#include "kiosk/display/palette.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/hangul/text_renderer.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/scene_opening.hpp"
#include "kiosk/presentation/text_lines.hpp"
#include "kiosk/presentation/waits.hpp"
#include "pc/dos/console.hpp"
#include "pc/publish.hpp"

namespace presentation {

namespace {

constexpr std::uint8_t kWipe = 1;

void RunScreen(int index);

// The bottom row's prompt, at the normal scale.
void DrawPrompt(std::uint8_t fg, std::uint8_t bg, const BoothText& prompt) {
  SetTextScale(1, 1);
  hangul::TextStyle.foreground = fg;
  hangul::TextStyle.background = bg;
  pc::Publish(events::PromptDrawn{fg, bg, prompt.words});
  hangul::DrawText(0, PromptY, 0, prompt.text);
}

void RunMenu(const BoothScreen& menu) {
  OpenScene(menu.picture, kWipe);
  ShowMenuPrompt(menu.promptFg, menu.promptBg);
  DrawScreenLines(menu);
  AnnounceMenu(menu, true);
  // Takes exactly one key. If it matches no item, the function returns, and from a nested menu too
  // this goes right back to the main menu, not one level up.
  const std::uint8_t key = WaitMenuKey();
  for (const BoothItem& item : menu.items) {
    if (item.key != key) continue;
    ChooseItem(menu, item);
    return;
  }
}

void RunPage(const BoothScreen& page) {
  OpenScene(page.picture, kWipe);
  DrawScreenLines(page);
  EndPage(page.promptFg, page.promptBg);
}

void RunScreen(int index) {
  const BoothScreen& screen = CurrentBooth().screens[index];
  AnnounceScreen(screen.name, screen.picture);
  if (screen.IsPage()) {
    RunPage(screen);
  } else {
    RunMenu(screen);
  }
}

}  // namespace

void AnnounceScreen(std::string_view name, std::string_view picture) {
  pc::Publish(events::ScreenShown{std::string(name), std::string(picture)});
}

// item.line is an index into the menu's lines with the title counted, so on a screen with a title
// the first boxed line is 1.
void AnnounceMenu(const BoothScreen& menu, bool otherKeysGoBack) {
  events::MenuShown shown{menu.name, {}, otherKeysGoBack};
  for (const BoothItem& item : menu.items) {
    const Rectangle panel = BoxedLinePanel(menu.lines[item.line].line);
    shown.items.push_back({item.key, {panel.x1, panel.y1, panel.x2, panel.y2}});
  }
  pc::Publish(shown);
}

void ShowMenuPrompt(std::uint8_t fg, std::uint8_t bg) {
  DrawPrompt(fg, bg, CurrentBooth().menuPrompt);
}

void EndPage(std::uint8_t fg, std::uint8_t bg) {
  DrawPrompt(fg, bg, CurrentBooth().pageEnd);
  WaitTicksOrKey(PageHoldUnits);
  // The fade changes the palette itself, so the colours must be saved before its first step.
  display::SavePalette();
  pc::Publish(events::FadeOutBegins{PageFadeSteps});
  // VGA colour components run from 0 to 63, so 64 steps of -1 bring even the brightest to black.
  // The pauses alone make the fade last 640 ms.
  for (int step = 0; step < PageFadeSteps; ++step) {
    display::FadeStep(-1);
    pc::console::Delay(PageFadeStepMs);
  }
  pc::Publish(events::FadeOutEnds{});
  // The screen is cleared while the palette is still dark. Restoring first would show the page
  // again in full colour for a moment.
  display::ClearScreen(0);
  display::RestorePalette();
}

// With hasTitle set, lines[0] is the title and is drawn without a panel; next then starts the
// boxed lines at 1. The scale is set anew for each kind because the prompt and the title leave
// different ones behind.
void DrawScreenLines(const BoothScreen& screen) {
  std::size_t next = 0;
  if (screen.hasTitle && !screen.lines.empty()) {
    SetTextScale(2, 3);
    const BoothLine& title = screen.lines[next++];
    DrawTextLine(title.line, title.number, title.words);
  }
  SetTextScale(1, 2);
  for (; next < screen.lines.size(); ++next) {
    const BoothLine& line = screen.lines[next];
    DrawBoxedLine(line.line, line.number, line.words);
  }
}

// Returns when the item's screen, and whatever was opened from it, has ended.
void ChooseItem(const BoothScreen& menu, const BoothItem& item) {
  const BoothLine& line = menu.lines[item.line];
  BlinkBoxedLine(line.line, line.number, line.words);
  RunScreen(item.screen);
}

}  // namespace presentation
