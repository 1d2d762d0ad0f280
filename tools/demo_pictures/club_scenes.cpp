// The club's own screens: a wall of books for the information menu, an old map of the road
// the club has come for its history, a blackboard for the adviser and a mosaic of tiles for
// the officers.
#include <cmath>

#include "scenes.hpp"

namespace demo {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// The layers go from back to front: case, books and boards shelf by shelf, plant, then a light
// over everything. Moving a step changes what covers what.
void PaintLibrary(Canvas& c) {
  const float shelfPitch = 96;
  c.Shade([&](float x, float y) {
    // Dividing y by 4 but x by 60 makes the noise change far faster downwards than across, which
    // draws it out into horizontal grain.
    const float grain = Fbm(x / 60, y / 4, 4, 91);
    return Mix(Rgb(92, 56, 34), Rgb(70, 40, 24), grain);  // the back of the case
  });
  const Colour bookColours[] = {Rgb(150, 40, 40),  Rgb(40, 80, 140),  Rgb(36, 110, 70),
                                Rgb(200, 160, 60), Rgb(110, 60, 120), Rgb(220, 210, 190),
                                Rgb(60, 60, 70),   Rgb(190, 90, 50),  Rgb(80, 140, 150)};
  // The fixed seed gives the same shelves on each run. All books share this one sequence, so
  // adding or removing a draw changes every book after it.
  Rng rng(92);
  for (int shelf = 0; shelf < 5; ++shelf) {
    // The shelves stand at 86, 182, 278, 374 and 470. Books stay under 80 high, which fits the 84
    // pixels between one board's underside and the next board's top.
    const float bottom = 86 + shelf * shelfPitch;
    float x = 10;
    while (x < 630) {
      const float width = rng.Uniform(9, 22);
      const float height = rng.Uniform(52, 80);
      const Colour base = bookColours[rng.Below(9)];
      const float k = rng.Uniform(0.8f, 1.1f);
      const Colour colour = Scale(base, k);
      // The draw comes first in the test, so it is used up even when there is no room to lean.
      // Past the room check, x is below 590 and the widest leaning book, about 48 pixels, still
      // ends on the canvas.
      if (rng.Below(9) == 0 && x + 40 < 630) {
        // A leaning book.
        const float lean = 0.32f;
        const float h = height;
        c.Convex({{x, bottom},
                  {x + width, bottom},
                  {x + width + h * lean, bottom - h},
                  {x + h * lean, bottom - h}},
                 colour);
        // The top overhangs to the right by h * lean, so the next book must start beyond it: width
        // 15 and height 60 advance x by 15 + 19.2 + 4 = 38.2.
        x += width + h * lean + 4;
        continue;
      }
      const float top = bottom - height;
      c.BlendShaded(
          x, top, x + width, bottom,
          [=](float px, float py) {
            return Cover(BoxDistance(px, py, x, top, x + width, bottom, 1.5f));
          },
          [=](float px, float) {
            const float u = (px - x) / width;
            // The sine is 0 at both sides and 1 in the middle, so brightness runs from 0.75 to
            // 1.15 and the spine looks round.
            return Scale(colour, 0.75f + 0.4f * std::sin(u * kPi));
          });
      // Bands and a label on the spine.
      c.Box(x + 1, top + 8, x + width - 1, top + 10, Rgb(230, 200, 110), 0, 0.8f);
      c.Box(x + 1, bottom - 12, x + width - 1, bottom - 10, Rgb(230, 200, 110), 0, 0.8f);
      // The label is inset by 3 on each side; the width test keeps it more than 8 pixels wide.
      if (width > 14) c.Box(x + 3, top + 20, x + width - 3, top + 34, Rgb(236, 228, 206), 1, 0.85f);
      x += width + rng.Uniform(0, 2);
    }
    // The shelf board, lit from above.
    c.BlendShaded(
        0, bottom, 640, bottom + 12,
        [=](float px, float py) { return Cover(BoxDistance(px, py, 0, bottom, 640, bottom + 12)); },
        [=](float, float py) {
          return Mix(Rgb(168, 112, 66), Rgb(110, 70, 40), (py - bottom) / 12);
        });
  }
  // A plant on the top shelf and a warm light from the upper left.
  c.Ellipse(590, 68, 20, 18, Rgb(190, 100, 60));
  for (int leaf = 0; leaf < 7; ++leaf) {
    // With y downwards, -pi/2 points up; the seven leaves fan out to 1.05 radians on either side
    // of it.
    const float a = -kPi / 2 + (leaf - 3) * 0.35f;
    c.Ellipse(590 + std::cos(a) * 22, 46 + std::sin(a) * 18, 7, 14, Rgb(60, 140, 70), 0.95f);
  }
  // Here coverage is a light strength, not a shape: it is 0.28 at a point above the top edge and
  // fades with distance, about 0.24 at (80, 0).
  c.Blend(
      0, 0, 640, 480,
      [](float x, float y) { return 0.28f * std::exp(-std::hypot(x - 80, y + 40) / 260); },
      Rgb(255, 230, 180));
}

void PaintTimelineMap(Canvas& c) {
  c.Shade([](float x, float y) {
    const float stain = Fbm(x / 120, y / 120, 5, 101);
    Colour paper = Mix(Rgb(240, 224, 186), Rgb(208, 180, 128), stain * 0.7f);
    const float edge = std::min({x, y, 640 - x, 480 - y});
    // The paper darkens to 0.55 at its border and reaches full brightness 40 to 60 pixels in. The
    // noise moves that limit, so the worn rim is uneven.
    paper =
        Mix(Scale(paper, 0.55f), paper, Smoothstep(0, 40 + 20 * Noise(x / 30, y / 30, 102), edge));
    return paper;
  });
  const Colour ink = Rgb(96, 62, 36);
  // Hills and trees drawn in ink.
  Rng rng(103);
  for (int i = 0; i < 16; ++i) {
    const float x = rng.Uniform(40, 600);
    const float y = rng.Uniform(60, 420);
    if (rng.Below(2) == 0) {
      // These angles pass through -pi/2, the top of the circle, so the arc is a hump; the second,
      // smaller one makes a pair of hills.
      c.Arc(x, y + 12, 16, -kPi * 0.9f, -kPi * 0.1f, 2, ink, 0.7f);
      c.Arc(x + 14, y + 14, 12, -kPi * 0.9f, -kPi * 0.1f, 2, ink, 0.7f);
    } else {
      c.Disc(x, y, 7, Rgb(120, 140, 80), 0.7f);
      c.Segment(x, y + 6, x, y + 14, 2, ink, 0.8f);
    }
  }
  // The road of the years, dashed, from the lower left to the upper right.
  auto road = [](float t, float& x, float& y) {
    // The path starts at (60, 400) for t = 0 and ends near (580, 167) for t = 1. Dashes and
    // milestones both take their places from it, so a change here moves them together.
    x = 60 + 520 * t;
    y = 400 - 300 * t + 70 * std::sin(t * 2.6f * kPi);
  };
  // Stepping by 2 draws one sixtieth of the road and skips the next, giving 30 dashes.
  for (int k = 0; k < 60; k += 2) {
    float x0, y0, x1, y1;
    road(k / 60.0f, x0, y0);
    road((k + 1) / 60.0f, x1, y1);
    c.Segment(x0, y0, x1, y1, 4, Rgb(150, 50, 40));
  }
  // Milestones: wax seals with flags.
  for (int m = 0; m < 5; ++m) {
    float x, y;
    road(m / 4.0f, x, y);
    // The shadow goes down before the seal, so only its offset rim shows.
    c.Disc(x + 2, y + 3, 13, Rgb(80, 40, 30), 0.35f);
    c.Disc(x, y, 13, Rgb(176, 36, 40));
    c.Disc(x - 3, y - 3, 5, Rgb(220, 90, 90), 0.6f);
    c.Segment(x + 8, y - 8, x + 8, y - 40, 2, ink);
    c.Triangle(x + 9, y - 40, x + 30, y - 34, x + 9, y - 28, Rgb(40, 90, 150));
  }
  // A compass rose.
  const float cx = 560;
  const float cy = 400;
  c.Arc(cx, cy, 36, -kPi, kPi, 2, ink);
  // Even steps make the four long points, odd ones the short points between. Each triangle has its
  // tip at radius r and its base corners at radius 8, 0.35 radians to either side.
  for (int k = 0; k < 8; ++k) {
    const float a = k * kPi / 4;
    const float r = k % 2 == 0 ? 44 : 26;
    const Colour colour = k % 2 == 0 ? Rgb(150, 50, 40) : ink;
    c.Triangle(cx + std::cos(a) * r, cy + std::sin(a) * r, cx + std::cos(a + 0.35f) * 8,
               cy + std::sin(a + 0.35f) * 8, cx + std::cos(a - 0.35f) * 8,
               cy + std::sin(a - 0.35f) * 8, colour);
  }
  // Covers the middle, where the bases of the eight points meet.
  c.Disc(cx, cy, 4, Rgb(240, 224, 186));
}

void PaintBlackboard(Canvas& c) {
  c.Shade([](float x, float y) {
    if (y > 400) return Mix(Rgb(150, 100, 60), Rgb(110, 70, 40), Fbm(x / 80, y / 6, 4, 111));
    return Mix(Rgb(226, 218, 196), Rgb(206, 196, 170), Fbm(x / 50, y / 50, 3, 112));
  });
  const float x0 = 40, y0 = 30, x1 = 600, y1 = 360;
  // The frame is a full box; the board painted over it next leaves a 12-pixel rim.
  c.Box(x0 - 12, y0 - 12, x1 + 12, y1 + 12, Rgb(130, 86, 50), 4);
  c.BlendShaded(
      x0, y0, x1, y1, [=](float x, float y) { return Cover(BoxDistance(x, y, x0, y0, x1, y1)); },
      [](float x, float y) {
        Colour board = Mix(Rgb(40, 82, 62), Rgb(30, 66, 50), Fbm(x / 70, y / 70, 4, 113));
        // Old chalk smudges.
        return Mix(board, Rgb(96, 130, 112),
                   Smoothstep(0.62f, 0.85f, Fbm(x / 40, y / 25, 4, 114)) * 0.5f);
      });
  const Colour chalk = Rgb(236, 240, 232);
  // Axes and a sine wave.
  c.Segment(80, 200, 300, 200, 2, chalk, 0.9f);
  c.Segment(90, 90, 90, 300, 2, chalk, 0.9f);
  // Holds the end of the previous piece, so that the 80 short segments join into one curve. It
  // covers a single period from x = 90 to 298, and the minus sign below makes the first half rise
  // on screen.
  float px = 90, py = 200;
  for (int k = 1; k <= 80; ++k) {
    const float x = 90 + k * 2.6f;
    const float y = 200 - 70 * std::sin(k / 80.0f * 2 * kPi);
    c.Segment(px, py, x, y, 2.4f, Rgb(250, 230, 120), 0.9f);
    px = x;
    py = y;
  }
  // A circle with its radius, a triangle with an angle mark.
  c.Arc(430, 130, 60, -kPi, kPi, 2.2f, chalk, 0.9f);
  // The end lies 42 across and 42 up from the centre, about 59.4 away, so it meets the circle of
  // radius 60.
  c.Segment(430, 130, 472, 88, 2, chalk, 0.9f);
  c.Disc(430, 130, 3, chalk);
  c.Segment(360, 320, 540, 320, 2, chalk, 0.9f);
  c.Segment(540, 320, 540, 220, 2, chalk, 0.9f);
  c.Segment(360, 320, 540, 220, 2, chalk, 0.9f);
  c.Box(528, 308, 540, 320, chalk, 0, 0.0f);
  // Two strokes close a 12-pixel square with the triangle's sides at (540, 320), the right angle.
  c.Segment(528, 320, 528, 308, 1.6f, chalk, 0.9f);
  c.Segment(528, 308, 540, 308, 1.6f, chalk, 0.9f);
  // The long side rises 100 over 180, about 0.51 radians, so an arc from -0.52 to 0 spans the
  // angle at this corner.
  c.Arc(360, 320, 30, -0.52f, 0, 1.6f, Rgb(250, 170, 170), 0.9f);
  // Lines of handwriting.
  Rng rng(115);
  for (int line = 0; line < 3; ++line) {
    float x = 110;
    const float y = 240 + line * 26;
    // Words start before 310 and run at most 27 pixels, so they end short of the triangle at 360.
    while (x < 310) {
      const float w = rng.Uniform(8, 26);
      // Each stroke ends where the next begins, and adding the line number shifts the wave so that
      // the lines differ.
      for (float k = 0; k < w; k += 3) {
        c.Segment(x + k, y + 4 * std::sin(k * 1.3f + line), x + k + 3,
                  y + 4 * std::sin((k + 3) * 1.3f + line), 1.5f, chalk, 0.75f);
      }
      x += w + 8;
    }
  }
  // The chalk tray, a desk, a book stack and an apple.
  c.Box(x0 - 16, y1 + 10, x1 + 16, y1 + 18, Rgb(110, 72, 42), 2);
  c.Box(120, y1 + 4, 138, y1 + 10, chalk, 2);
  c.Box(150, y1 + 5, 162, y1 + 10, Rgb(250, 220, 120), 2);
  c.Box(0, 420, 640, 432, Rgb(170, 118, 72));
  c.Box(440, 388, 560, 404, Rgb(40, 80, 140), 2);
  c.Box(448, 372, 552, 388, Rgb(150, 40, 40), 2);
  c.Box(444, 404, 564, 420, Rgb(230, 220, 190), 2);
  c.Disc(140, 398, 20, Rgb(200, 30, 40));
  c.Disc(133, 391, 6, Rgb(250, 150, 150), 0.5f);
  c.Segment(140, 380, 143, 368, 3, Rgb(90, 60, 30));
  c.Ellipse(152, 372, 9, 4, Rgb(70, 150, 60));
}

void PaintMosaic(Canvas& c) {
  // Flat-topped hexagons of radius r, each lit from the upper left.
  const float r = 26;
  // Columns stand 1.5 r apart, 39 pixels, because neighbouring columns interlock; h, about 45, is
  // the height of a tile and the pitch of its rows.
  const float w = 1.5f * r;
  const float h = std::sqrt(3.0f) * r;
  c.Shade([&](float x, float y) {
    // The nearest hexagon centre among the candidates of the two offset lattices.
    float bestD = 1e9f;
    float bx = 0, by = 0;
    const int col = static_cast<int>(std::floor(x / w));
    // The pixel's own column and row may not hold the nearest centre, so the neighbours on each
    // side are tried as well.
    for (int i = col - 1; i <= col + 1; ++i) {
      const float cx = i * w;
      // Odd columns sit half a tile lower. Testing for non-zero rather than 1 matters, as -1 % 2
      // is -1 and column -1 is visited at the left edge.
      const float offset = (i % 2 != 0) ? h / 2 : 0;
      const int row = static_cast<int>(std::floor((y - offset) / h));
      for (int j = row - 1; j <= row + 1; ++j) {
        const float cy = j * h + offset;
        const float d = std::hypot(x - cx, y - cy);
        if (d < bestD) {
          bestD = d;
          bx = cx;
          by = cy;
        }
      }
    }
    // Distance to the hexagon's edge, for the grout.
    const float dx = std::abs(x - bx);
    const float dy = std::abs(y - by);
    // The larger of the distances to the slanted and the flat sides: 0 on the edge, about -22.5 at
    // the centre. At the corner (26, 0) it is 26 * 0.866 - 22.5, or 0.
    const float edge = std::max(dx * std::sqrt(3.0f) / 2 + dy / 2, dy) - h / 2;
    // Built from the tile's centre, not the pixel, so a tile has one hue. The sine drifts slowly
    // across the picture and the hash adds up to 0.125 either way.
    const float hue = 0.5f + 0.5f * std::sin(bx / 140 + by / 210) +
                      0.25f * (Hash(static_cast<int>(bx), static_cast<int>(by), 121) - 0.5f);
    const Colour a = Rgb(30, 90, 150);
    const Colour b = Rgb(60, 170, 170);
    const Colour d = Rgb(236, 190, 90);
    Colour tile = hue < 0.5f ? Mix(a, b, hue * 2) : Mix(b, d, (hue - 0.5f) * 2);
    // Positive towards the upper left and within -1 to 1 over a tile, so brightness runs from
    // about 0.72 to 1.08.
    const float light = ((x - bx) * -0.6f + (y - by) * -0.8f) / r;
    tile = Scale(tile, 0.9f + 0.18f * light);
    // Grout is full within 1.5 pixels of the edge and gone by 3.5; the neighbouring tile does the
    // same, so the two halves meet as one joint.
    return Mix(tile, Rgb(236, 232, 220), Smoothstep(-3.5f, -1.5f, edge));
  });
  // A medallion in the middle.
  c.Disc(320, 240, 70, Rgb(250, 246, 236));
  c.Arc(320, 240, 62, -kPi, kPi, 5, Rgb(200, 150, 60));
  for (int k = 0; k < 6; ++k) {
    const float a = k * kPi / 3;
    // Circles of radius 14 at distance 28, a sixth of a turn apart, just touch each other and the
    // central disc of radius 14.
    c.Ellipse(320 + std::cos(a) * 28, 240 + std::sin(a) * 28, 14, 14, Rgb(40, 110, 160), 0.9f);
  }
  c.Disc(320, 240, 14, Rgb(200, 150, 60));
}

}  // namespace demo
