// What a window manager does when the user closes a window: a WM_DELETE_WINDOW message to
// the program that owns it.
#pragma once

#include <string>

namespace host_test {

// Asks every top-level window named title on display to close; false when there is none.
bool CloseWindowNamed(const std::string& display, const std::string& title);

}  // namespace host_test
