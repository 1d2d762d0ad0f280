// The thirteen demo pictures, each painted by its own procedure onto a true-colour canvas.
#pragma once

#include <vector>

#include "canvas.hpp"
#include "demo_palette.hpp"

namespace demo {

using Painter = void (*)(Canvas&);

struct Scene {
  const char* fileName;
  Painter paint;
  // Fixed entries this picture gives colours of its own: the kiosk draws with them on this
  // screen only.
  std::vector<FixedEntry> ownColours = {};
};

// In the order of the presentation's screens.
const std::vector<Scene>& Scenes();

// Sea scenes.
void PaintDaySea(Canvas& canvas);
void PaintNightSea(Canvas& canvas);
// Group pictures.
void PaintStudioGroup(Canvas& canvas);
void PaintMeadowGroup(Canvas& canvas);
void PaintMountainGroup(Canvas& canvas);
void PaintBeachGroup(Canvas& canvas);
void PaintHallGroup(Canvas& canvas);
// The club's own screens.
void PaintLibrary(Canvas& canvas);
void PaintTimelineMap(Canvas& canvas);
void PaintBlackboard(Canvas& canvas);
void PaintMosaic(Canvas& canvas);
void PaintLogo(Canvas& canvas);
void PaintGirl(Canvas& canvas);

}  // namespace demo
