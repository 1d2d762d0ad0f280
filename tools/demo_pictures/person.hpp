// A friendly figure for the group pictures: head and shoulders, seen from the front, and rows
// of them as a group stands for a photograph.
#pragma once

#include "canvas.hpp"

namespace demo {

struct Figure {
  float x;      // centre
  float baseY;  // where the body leaves the picture or meets the row in front
  float scale;  // 1: a head about 30 pixels tall
  Colour skin;
  Colour hair;
  Colour shirt;
  bool longHair;
  float light;  // 1 in daylight; lower for a figure against the light
};

void DrawFigure(Canvas& canvas, const Figure& figure);

struct GroupRow {
  int count;
  float baseY;
  float scale;
  float left;
  float right;
};

// Rows from the back to the front; shirts taken in turn from the given colours.
void DrawGroup(Canvas& canvas, const std::vector<GroupRow>& rows, const std::vector<Colour>& shirts,
               std::uint32_t seed, float light = 1);

}  // namespace demo
