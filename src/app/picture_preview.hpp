// kiosk-picture --preview: the converted picture shown as the kiosk shows its screen, with the
// screen's panels and text drawn over it by the kiosk's own code on the headless host, saved
// as a PNG the moment the screen waits for its key.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "kiosk/presentation/screen_colours.hpp"

namespace picture_app {

// Runs the kiosk up to the screen, with the picture under the screen's file name among the
// other files of besideDir (the glyph files among them, as the kiosk would find them there)
// and the texts of boothFile (the built-in ones when it is empty), and ends the process: status 0
// with the PNG written, 73 when it cannot be written, 70 when the kiosk never showed the screen.
[[noreturn]] void Preview(std::span<const std::uint8_t> pcx,
                          const presentation::ScreenColours& screen, const std::string& besideDir,
                          const std::string& boothFile, const std::string& pngPath);

}  // namespace picture_app
