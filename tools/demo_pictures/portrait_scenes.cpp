// The picture behind what the club's name means, an emblem of a spring and its ripples, and
// the greeting's smiling girl among flowers.
#include <cmath>

#include "scenes.hpp"

namespace demo {

namespace {

constexpr float kPi = 3.14159265f;

// The rotation is hashed from the position, so flowers sharing a seed still turn differently and
// the caller's random sequence is untouched. Five petals stand 72 degrees apart and overlap at the
// centre, which the yellow disc then covers.
void Flower(Canvas& c, float x, float y, float size, Colour petal, std::uint32_t seed) {
  const float turn = Hash(static_cast<int>(x), static_cast<int>(y), seed) * kPi;
  for (int k = 0; k < 5; ++k) {
    const float a = turn + k * 2 * kPi / 5;
    c.Ellipse(x + std::cos(a) * size * 0.55f, y + std::sin(a) * size * 0.55f, size * 0.48f,
              size * 0.48f, petal);
  }
  c.Disc(x, y, size * 0.3f, Rgb(250, 204, 80));
}

}  // namespace

void PaintLogo(Canvas& c) {
  const float cx = 320;
  const float cy = 220;
  c.Shade([&](float x, float y) {
    const float d = std::hypot(x - cx, y - cy) / 420;
    Colour back = Mix(Rgb(26, 78, 128), Rgb(8, 22, 56), Clamp01(d));
    // A pool below the emblem, with rings spreading in perspective.
    if (y > 372) {
      const float rx = (x - cx) / 1.0f;
      // Dividing by 0.32 stretches vertical distances, so circles around (320, 430) appear as flat
      // ellipses.
      const float ry = (y - 430) / 0.32f;
      const float r = std::hypot(rx, ry);
      back = Mix(Rgb(20, 90, 130), Rgb(6, 40, 80), Smoothstep(372, 480, y));
      // A ring returns every 14 x 2 pi, about 88 pixels sideways and 28 up or down. Only the
      // crests above 0.8 are tinted, which keeps the rings thin, and they fade with distance.
      const float ring = 0.5f + 0.5f * std::cos(r / 14);
      back = Mix(back, Rgb(120, 200, 220), Smoothstep(0.8f, 1.0f, ring) * std::exp(-r / 260));
    }
    return back;
  });
  // Sparkles around.
  Rng rng(131);
  for (int i = 0; i < 40; ++i) {
    const float x = rng.Uniform(0, kWidth);
    const float y = rng.Uniform(0, 360);
    // Sparkles that would fall on the emblem are dropped after both draws, so fewer than 40 may
    // appear.
    if (std::hypot(x - cx, y - cy) < 170) continue;
    c.Disc(x, y, 3, Rgb(160, 220, 240), 0.15f);
    c.Disc(x, y, 1.2f, Rgb(220, 245, 255));
  }
  // The emblem: a golden ring with twelve points around it.
  c.Disc(cx, cy, 150, Rgb(12, 44, 84));
  c.Arc(cx, cy, 144, -kPi, kPi, 10, Rgb(226, 180, 70));
  c.Arc(cx, cy, 128, -kPi, kPi, 3, Rgb(226, 180, 70), 0.8f);
  for (int k = 0; k < 12; ++k) {
    const float a = k * kPi / 6;
    c.Disc(cx + std::cos(a) * 168, cy + std::sin(a) * 168, 6, Rgb(240, 200, 90));
  }
  // The spring: a drop rising from three waves.
  c.BlendShaded(
      cx - 70, cy - 120, cx + 70, cy + 80,
      [&](float x, float y) {
        // The smaller of two distances joins the shapes into one drop. At the triangle's base, 30
        // pixels above the disc's centre, the disc is about 54.3 pixels wide to each side, so the
        // corners at 54 lie just inside it and the outline has no step. Moving or resizing either
        // shape needs the same check.
        const float body = DiscDistance(x, y, cx, cy + 10, 62);
        const float tip = TriangleDistance(x, y, cx, cy - 112, cx - 54, cy - 20, cx + 54, cy - 20);
        return Cover(std::min(body, tip));
      },
      [&](float x, float y) {
        const float t = Clamp01((y - (cy - 110)) / 180);
        Colour water = Mix(Rgb(170, 236, 250), Rgb(30, 140, 200), t);
        return Mix(water, Rgb(90, 190, 230), Clamp01((x - cx) / 80) * 0.4f);
      });
  c.Ellipse(cx - 24, cy - 6, 10, 22, Rgb(250, 255, 255), 0.7f);
  c.Disc(cx - 18, cy + 30, 5, Rgb(250, 255, 255), 0.6f);
  // Three waves beneath it, each as wide as the ring allows.
  for (int w = 0; w < 3; ++w) {
    const float base = cy + 88 + w * 14;
    // Half the chord of a circle of radius 120 at this height: about 82, 63 and 31 pixels for the
    // three waves. The offset from cy must stay below 120; a fourth wave, at 130, would take the
    // root of a negative number.
    const float half = std::sqrt(120.0f * 120.0f - (base - cy) * (base - cy));
    float px = cx - half;
    float py = base + 5 * std::sin((px - cx) / 13 + w);
    // The curve is drawn as 3-pixel chords, each starting where the last one ended; the first
    // point is computed before the loop.
    for (float x = cx - half + 3; x <= cx + half; x += 3) {
      const float y = base + 5 * std::sin((x - cx) / 13 + w);
      c.Segment(px, py, x, y, 4 - w * 0.8f, Rgb(120, 210, 240));
      px = x;
      py = y;
    }
  }
}

void PaintGirl(Canvas& c) {
  c.Shade([](float x, float y) {
    Colour back = Mix(Rgb(252, 214, 222), Rgb(255, 232, 204), y / kHeight);
    return Mix(back, Rgb(255, 246, 236), Fbm(x / 120, y / 120, 4, 141) * 0.4f);
  });
  Rng rng(142);
  for (int i = 0; i < 36; ++i) {
    const Colour tints[] = {Rgb(255, 255, 255), Rgb(255, 190, 210), Rgb(255, 236, 170)};
    c.Disc(rng.Uniform(0, kWidth), rng.Uniform(0, kHeight), rng.Uniform(8, 30), tints[rng.Below(3)],
           0.25f);
  }
  // Flowers along the sides and the bottom.
  for (int i = 0; i < 22; ++i) {
    // Flowers alternate between the sides, 11 on each, and leave x 140 to 500 to the girl.
    const bool left = i % 2 == 0;
    const float x = left ? rng.Uniform(10, 140) : rng.Uniform(500, 630);
    const float y = rng.Uniform(20, 470);
    // The leaf is painted before its flower so that the petals lie over it.
    c.Ellipse(x + 8, y + 14, 14, 6, Rgb(110, 170, 90), 0.9f);
    const Colour petals[] = {Rgb(250, 150, 180), Rgb(255, 255, 255), Rgb(240, 110, 130),
                             Rgb(200, 160, 240)};
    Flower(c, x, y, rng.Uniform(12, 20), petals[rng.Below(4)], 143);
  }
  const float cx = 320;
  const Colour hair = Rgb(74, 44, 32);
  const Colour hairLight = Rgb(120, 76, 52);
  const Colour skin = Rgb(252, 224, 204);
  // Hair behind, then the dress and the neck.
  c.Ellipse(cx, 216, 140, 150, hair);
  c.Box(cx - 146, 220, cx + 146, 430, hair, 60);
  // The box runs on to y 560 but painting stops at 480, exactly where its lower corners of 80
  // begin to round, so the dress leaves the picture with straight sides.
  c.BlendShaded(
      cx - 130, 352, cx + 130, 480,
      [&](float x, float y) { return Cover(BoxDistance(x, y, cx - 130, 352, cx + 130, 560, 80)); },
      [&](float x, float) {
        return Mix(Rgb(96, 146, 214), Rgb(60, 104, 176), std::abs(x - cx) / 130);
      });
  c.Box(cx - 22, 290, cx + 22, 362, Rgb(240, 204, 184), 10);
  c.Triangle(cx - 60, 352, cx, 352, cx - 20, 400, Rgb(250, 250, 250));
  c.Triangle(cx + 60, 352, cx, 352, cx + 20, 400, Rgb(250, 250, 250));
  c.Triangle(cx - 12, 372, cx + 12, 372, cx, 392, Rgb(220, 60, 80));
  // The face.
  c.Ellipse(cx, 218, 86, 98, skin);
  // A second, narrower ellipse set lower fills out the cheeks and moves the chin from y 316 to
  // 328.
  c.Ellipse(cx, 250, 72, 78, skin);
  c.Ellipse(cx - 46, 266, 17, 9, Rgb(250, 150, 160), 0.35f);
  c.Ellipse(cx + 46, 266, 17, 9, Rgb(250, 150, 160), 0.35f);
  // Bangs over the forehead and locks at the sides.
  c.Blend(
      cx - 100, 80, cx + 100, 210,
      [&](float x, float y) {
        // The absolute sine makes scallops about 75 pixels wide, and the squared term lowers the
        // fringe towards the temples. It is highest at the centre, y 176.
        const float u = (x - cx) / 24;
        const float fringe =
            176 + 14 * std::abs(std::sin(u)) + 34 * ((x - cx) / 90) * ((x - cx) / 90);
        return Cover(EllipseDistance(x, y, cx, 176, 96, 92)) * Cover(y - fringe);
      },
      hair);
  // The side locks follow the face because they overlap its edges: they begin 70 pixels from the
  // centre, the face ends at 86.
  c.Ellipse(cx - 92, 262, 22, 92, hair);
  c.Ellipse(cx + 92, 262, 22, 92, hair);
  c.Arc(cx - 10, 170, 70, -0.85f * kPi, -0.6f * kPi, 4, hairLight, 0.7f);
  c.Arc(cx + 20, 170, 60, -0.45f * kPi, -0.25f * kPi, 4, hairLight, 0.6f);
  // Eyes, brows, nose and a smile.
  for (const float side : {-1.0f, 1.0f}) {
    // Only the eye's position is mirrored. The highlights keep the same offsets in both eyes, as
    // if lit from one side.
    const float ex = cx + side * 33;
    const float ey = 232;
    c.Ellipse(ex, ey, 16, 12, Rgb(255, 255, 255));
    // The product of the two coverages clips the iris to the white of the eye.
    c.BlendShaded(
        ex - 11, ey - 11, ex + 11, ey + 11,
        [&](float x, float y) {
          return Cover(DiscDistance(x, y, ex, ey + 1, 10.5f)) *
                 Cover(EllipseDistance(x, y, ex, ey, 16, 12));
        },
        [&](float, float y) { return Mix(Rgb(70, 40, 26), Rgb(140, 90, 52), (y - ey + 10) / 20); });
    c.Disc(ex, ey + 1, 4.5f, Rgb(30, 18, 14));
    c.Disc(ex + 4, ey - 4, 3.2f, Rgb(255, 255, 255));
    c.Disc(ex - 3, ey + 4, 1.5f, Rgb(255, 255, 255));
    // Negative angles lie above the centre. With radius 19 around ey + 7 the lash line peaks at ey
    // - 12, the upper edge of the white.
    c.Arc(ex, ey + 7, 19, -0.86f * kPi, -0.14f * kPi, 3.4f, Rgb(50, 30, 24));
    c.Arc(ex, ey + 4, 26, -0.74f * kPi, -0.3f * kPi, 2.6f, Rgb(100, 62, 42));
  }
  c.Ellipse(cx + 2, 262, 3, 4, Rgb(230, 180, 160), 0.7f);
  c.Arc(cx, 270, 16, 0.22f * kPi, 0.78f * kPi, 3.2f, Rgb(206, 86, 100));
  // A red ribbon in the hair.
  c.Triangle(cx - 118, 118, cx - 80, 138, cx - 122, 158, Rgb(220, 50, 70));
  c.Triangle(cx - 42, 110, cx - 80, 138, cx - 40, 154, Rgb(220, 50, 70));
  // The knot covers the point (240, 138) where both loops meet, so it comes last.
  c.Disc(cx - 80, 138, 9, Rgb(190, 36, 56));
}

}  // namespace demo
