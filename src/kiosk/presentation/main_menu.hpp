// Start-up, the main menu loop and shut-down.
#pragma once

#include <array>
#include <cstdint>

namespace presentation {

// The main menu's text: its title unboxed at scale 2 x 3, then boxed lines, of which the
// first three are its items ('1' to '3').
inline constexpr std::uint8_t MainMenuTitleRecord = 0;
inline constexpr std::uint8_t MainMenuFirstBoxedRecord = 1;
inline constexpr std::uint8_t MainMenuLastBoxedRecord = 4;
inline constexpr std::array<std::uint8_t, 3> MainMenuItemRecords = {1, 2, 3};

void SetUp();
void RunMainMenu();
void ShutDown();

// The whole program after the run-time has started: start-up in its fixed order, the main
// menu until Esc, shut-down. Returns the exit code.
int RunKiosk();

}  // namespace presentation
