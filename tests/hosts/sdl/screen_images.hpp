// Pictures of the screen for the host tests: the headless host's PNG frames, X screenshots
// (xwd), and comparing what the X screen shows with what the headless host showed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/common/frame.hpp"
#include "hosts/common/letterbox.hpp"

namespace host_test {

// An 8-bit RGB or RGBA PNG as 0x00RRGGBB pixels.
std::optional<hosts::Frame> ReadPng(const std::string& path);

// An X window dump of a TrueColor screen (ZPixmap, 24 or 32 bits a pixel).
std::optional<hosts::Frame> ReadXwd(const std::string& path);

// A rectangle of the 640 x 480 picture, both corners included, left out of a comparison.
struct Region {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Comparison {
  long mismatches = 0;  // picture pixels that differ
  long barPixels = 0;   // pixels outside the picture that are not black
  std::string firstMismatch;
  bool Same() const { return mismatches == 0 && barPixels == 0; }
};

// Where the kiosk shows a picture modeWidth wide on the screen (filling its height).
hosts::Placement PictureOn(const hosts::Frame& screen, int modeWidth);

// The screen against the picture the headless host showed: every pixel of the picture's
// place equal to the picture scaled there as the kiosk scales it, and the bars around it
// black. leftOut and only (when given) are areas of the picture.
Comparison CompareScreen(const hosts::Frame& screen, const hosts::Frame& picture,
                         const std::vector<Region>& leftOut, const std::vector<Region>& only = {});

// The same for a picture shown at a given place (a window), with nothing said of the rest.
Comparison ComparePlaced(const hosts::Frame& screen, const hosts::Placement& placement,
                         const hosts::Frame& picture, const std::vector<Region>& leftOut);

// The picture part of the screen scaled back to the picture's size.
hosts::Frame PictureOnScreen(const hosts::Frame& screen, int width, int height);

}  // namespace host_test
