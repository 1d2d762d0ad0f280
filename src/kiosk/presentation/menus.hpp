// The screens of the booth (booth.hpp) as the presentation runs them: a menu shows its
// prompt and lines and takes one key, a chosen item blinks and opens its screen; a page
// shows its lines and ends with a hold and a fade to black. The main menu (main_menu.hpp)
// draws its lines the same way.
#pragma once

#include <cstdint>
#include <string_view>

#include "kiosk/presentation/booth.hpp"

namespace presentation {

// The bottom prompts, at scale 1 x 1 from (0, 465).
inline constexpr std::int16_t PromptY = 465;

// The end of a page: the prompt held 20 units or until a key, then a fade to black.
inline constexpr std::uint8_t PageHoldUnits = 20;
inline constexpr int PageFadeSteps = 64;
inline constexpr std::uint16_t PageFadeStepMs = 10;
void ShowMenuPrompt(std::uint8_t fg, std::uint8_t bg);
void EndPage(std::uint8_t fg, std::uint8_t bg);

// What a host learns of the screens: which one starts, with its picture; and once a menu is
// drawn, which keys it takes where (each item's key and the panel of its line).
void AnnounceScreen(std::string_view name, std::string_view picture);
void AnnounceMenu(const BoothScreen& menu, bool otherKeysGoBack);

// A screen's lines: its title at scale 2 x 3, then the rest on panels at scale 1 x 2.
void DrawScreenLines(const BoothScreen& screen);

// A chosen item blinks; then its screen runs until control goes back to the main menu.
void ChooseItem(const BoothScreen& menu, const BoothItem& item);

}  // namespace presentation
