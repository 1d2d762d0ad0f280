// Start-up, the main menu loop and shut-down.
#pragma once

#include <array>
#include <cstdint>

#include "display/panel.hpp"

namespace presentation {

struct Rectangle {
  std::int16_t x1, y1, x2, y2;
};

// The main menu's snow box, drawn in panel style 5.
inline constexpr Rectangle SnowBox{160, 280, 472, 350};

// 1 while the main menu waits for its key.
extern std::uint8_t SnowActive;

// Styles 1 to 8 (index 0 unused).
extern std::array<display::PanelStyle, 9> PanelStyles;

void InitPanelStyles();
void SetTextScale(std::uint8_t scaleX, std::uint8_t scaleY);

void SetUp();
void RunMainMenu();
void ShutDown();

// The whole program after the run-time has started: start-up in its fixed order, the main
// menu until Esc, shut-down. Returns the exit code.
int RunKiosk();

}  // namespace presentation
