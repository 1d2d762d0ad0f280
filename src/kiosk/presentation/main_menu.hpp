// Start-up, the main menu loop and shut-down.
#pragma once

namespace presentation {

void SetUp();
void RunMainMenu();
void ShutDown();

// The whole program after the run-time has started: start-up in its fixed order, the main
// menu until Esc, shut-down. Returns the exit code.
int RunKiosk();

}  // namespace presentation
