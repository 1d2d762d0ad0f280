/*
 * Paints people as stacked shapes, all sized by one scale factor and placed from a base line, with
 * later shapes covering parts of earlier ones. DrawGroup walks the rows in the given order, fills
 * a Figure from random draws and the shirt list and passes it to DrawFigure, so people in later
 * rows overlap those before them. One seed fixes the whole group: an added or moved draw changes
 * everyone after it.
 */
#include "person.hpp"

#include <cmath>

namespace demo {

namespace {

constexpr float kPi = 3.14159265f;

const Colour kSkins[] = {Rgb(243, 208, 174), Rgb(233, 192, 154), Rgb(226, 181, 142),
                         Rgb(247, 216, 188), Rgb(218, 170, 130)};
const Colour kHairs[] = {Rgb(28, 22, 22), Rgb(44, 32, 26), Rgb(64, 44, 32), Rgb(22, 20, 26),
                         Rgb(86, 58, 38)};

}  // namespace

void DrawFigure(Canvas& c, const Figure& f) {
  const float s = f.scale;
  const float headY = f.baseY - 62 * s;
  const Colour skin = Scale(f.skin, f.light);
  const Colour hair = Scale(f.hair, f.light);
  const Colour shirt = Scale(f.shirt, f.light);
  // Long hair goes first so that the shirt and face cover its middle and leave it showing at the
  // sides.
  if (f.longHair) c.Ellipse(f.x, headY + 10 * s, 17 * s, 25 * s, hair);
  // Shoulders and shirt, darker towards the sides.
  const float top = headY + 19 * s;
  c.BlendShaded(
      f.x - 32 * s, top, f.x + 32 * s, f.baseY + 24 * s,
      [&](float x, float y) {
        return Cover(BoxDistance(x, y, f.x - 31 * s, top, f.x + 31 * s, f.baseY + 40 * s, 17 * s));
      },
      [&](float x, float) {
        return Mix(shirt, Scale(shirt, 0.72f), std::abs(x - f.x) / (31 * s));
      });
  // A collar opening and the neck.
  c.Triangle(f.x - 8 * s, top, f.x + 8 * s, top, f.x, top + 10 * s, Scale(skin, 0.92f));
  c.Box(f.x - 5.5f * s, headY + 10 * s, f.x + 5.5f * s, top + 2 * s, Scale(skin, 0.86f), 2 * s);
  // The face, its hair and its features.
  c.Ellipse(f.x - 12.5f * s, headY + 2 * s, 2.6f * s, 4 * s, Scale(skin, 0.95f));
  c.Ellipse(f.x + 12.5f * s, headY + 2 * s, 2.6f * s, 4 * s, Scale(skin, 0.95f));
  c.Ellipse(f.x, headY, 12.5f * s, 15.5f * s, skin);
  c.Blend(
      f.x - 15 * s, headY - 18 * s, f.x + 15 * s, headY + 6 * s,
      [&](float x, float y) {
        const float u = (x - f.x) / (13 * s);
        // The hairline is a parabola, 6 units above the head's centre in the middle and 1 unit
        // above it at 13 units to the side. Multiplying the two coverages keeps the part of the
        // cap above that line.
        const float fringe = headY - 6 * s + 5 * s * u * u;
        return Cover(EllipseDistance(x, y, f.x, headY - 3 * s, 14 * s, 14.5f * s)) *
               Cover(y - fringe);
      },
      hair);
  const Colour eye = Scale(Rgb(40, 30, 30), f.light);
  c.Disc(f.x - 4.6f * s, headY + 1.5f * s, 1.5f * s, eye);
  c.Disc(f.x + 4.6f * s, headY + 1.5f * s, 1.5f * s, eye);
  c.Disc(f.x - 7.5f * s, headY + 6 * s, 2.6f * s, Rgb(240, 140, 140), 0.25f * f.light);
  c.Disc(f.x + 7.5f * s, headY + 6 * s, 2.6f * s, Rgb(240, 140, 140), 0.25f * f.light);
  // Angles near half pi point down the picture, so the arc is a smile.
  c.Arc(f.x, headY + 3.5f * s, 5 * s, 0.35f * kPi, 0.65f * kPi, 1.2f * s,
        Scale(Rgb(150, 70, 70), f.light));
}

void DrawGroup(Canvas& c, const std::vector<GroupRow>& rows, const std::vector<Colour>& shirts,
               std::uint32_t seed, float light) {
  Rng rng(seed);
  int shirt = 0;
  for (const GroupRow& row : rows) {
    // A row of one would divide by zero; its figure stands at the left end instead.
    const float step = row.count > 1 ? (row.right - row.left) / (row.count - 1) : 0;
    for (int i = 0; i < row.count; ++i) {
      Figure f;
      f.x = row.left + step * i + rng.Uniform(-4, 4);
      f.baseY = row.baseY + rng.Uniform(-3, 3);
      f.scale = row.scale * rng.Uniform(0.94f, 1.06f);
      f.skin = kSkins[rng.Below(5)];
      f.hair = kHairs[rng.Below(5)];
      // The list must not be empty, because the remainder divides by its size.
      f.shirt = shirts[shirt++ % shirts.size()];
      f.longHair = rng.Below(3) == 0;
      f.light = light;
      DrawFigure(c, f);
    }
  }
}

}  // namespace demo
