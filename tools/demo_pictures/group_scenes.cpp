// The five group pictures: the club's study groups posing in a studio, on a meadow, before
// mountains, on a beach at sunset and on the steps of a hall.
#include <cmath>

#include "person.hpp"
#include "scenes.hpp"

namespace demo {

namespace {

constexpr float kPi = 3.14159265f;

// The crown is 16 overlapping discs scattered around a point 0.78 of the size above the ground.
// With size 100 and ground 300 the trunk spans y 240 to 300 and the disc centres lie within 40
// pixels sideways and 24 up or down of y 222. The generator is local, so a tree depends on its own
// seed and takes nothing from the caller's sequence.
void Tree(Canvas& c, float x, float groundY, float size, Colour leaves, std::uint32_t seed) {
  c.Box(x - size * 0.07f, groundY - size * 0.6f, x + size * 0.07f, groundY, Rgb(96, 64, 40),
        size * 0.03f);
  Rng rng(seed);
  for (int i = 0; i < 16; ++i) {
    const float a = rng.Uniform(0, 2 * kPi);
    const float r = rng.Uniform(0, size * 0.4f);
    const float cx = x + std::cos(a) * r;
    const float cy = groundY - size * 0.78f + std::sin(a) * r * 0.6f;
    const float k = rng.Uniform(0.8f, 1.15f);
    c.Disc(cx, cy, size * rng.Uniform(0.22f, 0.34f), Scale(leaves, k));
  }
}

// Three triangles overlap from the top down, each lower one wider, darker and painted over the one
// above. For a height of 100 they span 100 to 45, 78 to 31 and 56 to 17 pixels above the ground,
// so the last also hides the top of the 20-pixel trunk.
void Pine(Canvas& c, float x, float groundY, float height, Colour colour) {
  c.Box(x - height * 0.03f, groundY - height * 0.2f, x + height * 0.03f, groundY, Rgb(80, 52, 34));
  for (int tier = 0; tier < 3; ++tier) {
    const float top = groundY - height * (1.0f - tier * 0.22f);
    const float bottom = groundY - height * (0.45f - tier * 0.14f);
    const float half = height * (0.2f + tier * 0.07f);
    c.Triangle(x, top, x - half, bottom, x + half, bottom, Scale(colour, 1 - tier * 0.08f));
  }
}

}  // namespace

void PaintStudioGroup(Canvas& c) {
  c.Shade([](float x, float y) {
    const float n = Fbm(x / 90, y / 90, 5, 41);
    Colour backdrop = Mix(Rgb(58, 82, 120), Rgb(126, 150, 182), n);
    // The glow falls off as a Gaussian around (320, 300): 1 at the centre and about 0.37 at 260
    // pixels to the side. The factor 1.4 shrinks the vertical reach to about 186 pixels, which
    // makes it a flat oval.
    const float halo = std::exp(-std::pow(std::hypot(x - 320, (y - 300) * 1.4f) / 260, 2.0f));
    backdrop = Mix(backdrop, Rgb(176, 196, 220), halo * 0.55f);
    if (y > 392) {
      // Floorboards are 140 pixels long in rows of 22, and odd rows shift by half a board so that
      // joints don't line up. At y 420 the row is 1, so x 70 gives (70 + 70) mod 140 = 0, a joint.
      const float plank = std::fmod(x + (static_cast<int>((y - 392) / 22) % 2) * 70, 140);
      Colour wood = Mix(Rgb(150, 102, 62), Rgb(118, 76, 44), Fbm(x / 40, y / 3, 3, 42));
      if (plank < 2 || std::fmod(y - 392, 22) < 1.5f) wood = Scale(wood, 0.75f);
      return wood;
    }
    return backdrop;
  });
  // Painted after the shading so that it covers the hard edge between backdrop and floor at y 392.
  c.Box(0, 388, 640, 394, Rgb(70, 50, 36));
  const std::vector<Colour> shirts = {Rgb(214, 70, 62), Rgb(62, 112, 190), Rgb(240, 236, 226),
                                      Rgb(70, 150, 96), Rgb(232, 178, 60), Rgb(120, 86, 160),
                                      Rgb(40, 48, 64),  Rgb(90, 170, 190)};
  // The shirt count runs on from row to row: the back row uses colours 0 to 6, so the middle row
  // starts with colour 7 and then wraps to 0.
  DrawGroup(c, {{7, 356, 0.95f, 130, 510}, {6, 402, 1.08f, 150, 490}, {5, 456, 1.22f, 170, 470}},
            shirts, 43);
}

void PaintMeadowGroup(Canvas& c) {
  c.Shade([](float x, float y) {
    Colour sky = Mix(Rgb(88, 150, 222), Rgb(200, 228, 246), y / 260);
    // The second factor has its edges from high to low, so it falls as y grows and the clouds fade
    // out towards y 240.
    const float cloud =
        Smoothstep(0.55f, 0.72f, Fbm(x / 130, y / 50, 5, 51)) * Smoothstep(240, 120, y);
    sky = Mix(sky, Rgb(255, 255, 255), cloud * 0.85f);
    const float far = 250 - 28 * std::sin(x / 150 + 1) - 10 * Noise(x / 40, 0, 52);
    const float near = 318 - 36 * std::sin(x / 210 + 2.4f);
    // y grows downwards, so a meadow pixel usually lies below the far hill line as well. The
    // nearer ground must be tested first, or the hill colour would take the meadow.
    if (y > near) {
      Colour grass = Mix(Rgb(104, 170, 70), Rgb(52, 120, 44), Smoothstep(near, 480, y));
      grass = Mix(grass, Rgb(150, 200, 90), Fbm(x / 9, y / 4, 3, 53) * 0.35f);
      // Dividing by 3 and truncating gives all pixels of a 3 x 3 cell the same hash, so a flower
      // is a small square and not a single dot. Values above 0.993 turn yellow, those from there
      // down to 0.985 white.
      const float flower = Hash(static_cast<int>(x / 3), static_cast<int>(y / 3), 54);
      if (flower > 0.985f) grass = flower > 0.993f ? Rgb(250, 240, 120) : Rgb(250, 250, 250);
      return grass;
    }
    if (y > far) return Mix(Rgb(120, 168, 110), Rgb(92, 146, 96), Fbm(x / 30, y / 10, 3, 55));
    return sky;
  });
  // Ground heights are matched to the hill lines by hand. At x 590 the meadow starts near y 350
  // and the far hill near 277 or slightly above, so the smaller tree with its foot at 300 stands
  // on the far hill; the large one stands on the meadow. Changing the hill formulas means moving
  // the trees.
  Tree(c, 70, 330, 170, Rgb(58, 124, 52), 56);
  Tree(c, 590, 300, 110, Rgb(70, 134, 60), 57);
  const std::vector<Colour> shirts = {Rgb(250, 250, 246), Rgb(236, 110, 92),  Rgb(72, 120, 200),
                                      Rgb(250, 206, 80),  Rgb(150, 100, 190), Rgb(60, 170, 160)};
  DrawGroup(c, {{6, 420, 1.1f, 160, 480}, {5, 476, 1.25f, 180, 460}}, shirts, 58);
}

void PaintMountainGroup(Canvas& c) {
  c.Shade([](float x, float y) {
    Colour sky = Mix(Rgb(120, 170, 226), Rgb(232, 238, 244), y / 300);
    // The second noise coordinate is a constant, so each ridge depends on x alone and forms one
    // line across the picture. The tests below go from the nearest ridge to the farthest, so a
    // near ridge hides a higher one behind it.
    const float ridge1 = 170 + 60 * Fbm(x / 160, 0.5f, 4, 61) - 50 * std::sin(x / 120);
    const float ridge2 = 250 + 50 * Fbm(x / 110, 1.5f, 4, 62);
    const float ridge3 = 310 + 30 * Fbm(x / 80, 2.5f, 4, 63);
    if (y > ridge3) {
      Colour ground = Mix(Rgb(148, 112, 60), Rgb(96, 78, 44), Smoothstep(ridge3, 480, y));
      ground = Mix(ground, Rgb(196, 120, 48), Fbm(x / 14, y / 8, 3, 64) * 0.4f);
      return ground;
    }
    if (y > ridge2) return Mix(Rgb(70, 96, 110), Rgb(52, 76, 88), Fbm(x / 20, y / 20, 3, 65));
    if (y > ridge1) {
      Colour rock = Mix(Rgb(120, 136, 164), Rgb(96, 110, 140), Fbm(x / 25, y / 25, 4, 66));
      // Snow on the higher peaks only, thinning down their flanks.
      const float snow =
          Smoothstep(ridge1 + 30, ridge1 + 4, y) * Smoothstep(215, 165, ridge1) *
          Smoothstep(0.35f, 0.55f, Fbm(x / 12, y / 12, 3, 67) + (ridge1 + 30 - y) / 60);
      // The three factors multiply, so bare rock remains wherever one is 0: more than 30 pixels
      // below the ridge line, or where that line lies lower than y 215. The last adds 0.5 to the
      // noise at the ridge and nothing 30 pixels down, which breaks the lower edge of the snow
      // into patches.
      return Mix(rock, Rgb(248, 250, 252), snow);
    }
    return sky;
  });
  Rng rng(68);
  for (int i = 0; i < 26; ++i) {
    // The range reaches 10 pixels past both sides so that some trees are cut by the picture's
    // edge.
    const float x = rng.Uniform(-10, 650);
    const float ground = 330 + rng.Uniform(0, 40);
    const Colour autumn[] = {Rgb(210, 96, 40), Rgb(230, 160, 50), Rgb(170, 50, 40),
                             Rgb(80, 120, 60)};
    if (rng.Below(3) == 0) {
      Pine(c, x, ground, rng.Uniform(50, 80), Rgb(46, 92, 62));
    } else {
      Tree(c, x, ground, rng.Uniform(40, 70), autumn[rng.Below(4)], rng.Next());
    }
  }
  // A path winding down to the group.
  c.Blend(
      0, 360, 640, 480,
      [](float x, float y) {
        // The path sways and widens towards the viewer: at y 360 its centre is 320 and its half
        // width 10, at y 480 about 328 and 118.
        const float centre = 320 + 60 * std::sin((y - 360) / 40);
        const float half = 10 + (y - 360) * 0.9f;
        // The value is negative inside the path and positive outside, the form of distance that
        // Cover turns into coverage.
        return Cover(std::abs(x - centre) - half);
      },
      Rgb(206, 184, 140), 0.8f);
  const std::vector<Colour> shirts = {Rgb(200, 40, 50),  Rgb(40, 90, 160),   Rgb(250, 180, 40),
                                      Rgb(60, 140, 80),  Rgb(240, 240, 240), Rgb(110, 70, 50),
                                      Rgb(220, 100, 150)};
  DrawGroup(c, {{7, 412, 1.0f, 150, 490}, {6, 468, 1.18f, 170, 470}}, shirts, 69);
}

void PaintBeachGroup(Canvas& c) {
  const float horizon = 318;
  c.Shade([&](float x, float y) {
    if (y < horizon) {
      const float t = y / horizon;
      // Both halves meet in the same colour at t 0.55, about y 175, so no band shows. Dividing by
      // 0.55 and 0.45 makes each mix run its full length; change the split and both divisors
      // together.
      Colour sky = t < 0.55f ? Mix(Rgb(86, 60, 130), Rgb(230, 110, 96), t / 0.55f)
                             : Mix(Rgb(230, 110, 96), Rgb(255, 196, 110), (t - 0.55f) / 0.45f);
      const float d = std::hypot(x - 420, (y - 300) * 1.6f);
      sky = Add(sky, Scale(Rgb(255, 200, 120), 0.6f * std::exp(-d / 90)));
      const float streak = Smoothstep(0.55f, 0.75f, Fbm(x / 220, y / 14, 4, 71));
      sky = Mix(sky, Rgb(250, 150, 120), streak * 0.45f);
      return sky;
    }
    if (y < 380) {
      // The ripples stretch with the distance below the horizon, from a width of 20 there to about
      // 142 at the shore, which gives the water its depth. The added 20 also keeps the divisor
      // above zero at the horizon. The sun's reflection below widens by the same rule.
      const float w = Fbm(x / (20 + (y - horizon) * 2), (y - horizon) / 3, 3, 72);
      Colour sea = Mix(Rgb(170, 90, 110), Rgb(90, 60, 110), (y - horizon) / 62);
      const float path = std::exp(-std::pow((x - 420) / (20 + (y - horizon) * 2), 2.0f));
      return Add(sea, Scale(Rgb(255, 210, 140), path * Smoothstep(0.5f, 0.7f, w)));
    }
    Colour sand = Mix(Rgb(210, 150, 110), Rgb(160, 104, 80), Smoothstep(380, 480, y));
    return Mix(sand, Rgb(230, 176, 130), Fbm(x / 7, y / 5, 3, 73) * 0.3f);
  });
  // The sun reaches y 324, six pixels below the horizon, so the line drawn next crosses it.
  c.Disc(420, 300, 24, Rgb(255, 226, 160));
  c.Box(0, horizon, 640, horizon + 1, Rgb(140, 80, 110));
  // Palms on the left, dark against the sky.
  const Colour palm = Rgb(52, 34, 44);
  for (int p = 0; p < 2; ++p) {
    const float bx = 46 + p * 64;
    const float by = 430 - p * 24;
    const float tx = bx + 44 - p * 10;
    const float ty = by - 200 + p * 36;
    // Height grows with t and the sideways shift with t squared, so the trunk starts upright and
    // leans more towards the crown. The first palm goes from (46, 430) to (90, 230) and is at x 57
    // halfway up.
    for (int k = 0; k < 16; ++k) {
      const float t0 = k / 16.0f;
      const float t1 = (k + 1) / 16.0f;
      c.Segment(bx + (tx - bx) * t0 * t0, by + (ty - by) * t0, bx + (tx - bx) * t1 * t1,
                by + (ty - by) * t1, 11 - 5 * t0, palm);
    }
    for (int leaf = 0; leaf < 8; ++leaf) {
      // Each frond leaves the crown, arches and droops, thinning to its tip.
      const float a = -kPi * 0.95f + leaf * kPi * 0.95f / 7 + p * 0.15f;
      // The sine of the leaf number varies the lengths between 58 and 82 without a random
      // generator.
      const float reach = 70 + 12 * std::sin(leaf * 1.7f);
      float px = tx;
      float py = ty;
      for (int k = 1; k <= 14; ++k) {
        const float t = k / 14.0f;
        const float nx = tx + std::cos(a) * reach * t;
        // The straight rise is flattened to 0.6 while the droop grows with t squared. A frond
        // pointing straight up with reach 70 is 12.5 pixels above the crown at t 0.5 but only 8 at
        // its tip.
        const float ny = ty + std::sin(a) * reach * t * 0.6f + 34 * t * t;
        c.Segment(px, py, nx, ny, 7 * (1 - t) + 1, palm);
        px = nx;
        py = ny;
      }
    }
    c.Disc(tx, ty + 4, 7, palm);
  }
  const std::vector<Colour> shirts = {Rgb(250, 250, 240), Rgb(60, 150, 200),  Rgb(240, 120, 90),
                                      Rgb(250, 210, 90),  Rgb(120, 200, 150), Rgb(200, 80, 140)};
  // The rows start further right than in the other pictures to keep clear of the trunks, and the
  // light of 0.82 darkens the figures against the sunset.
  DrawGroup(c, {{6, 440, 1.08f, 190, 520}, {5, 486, 1.24f, 210, 500}}, shirts, 74, 0.82f);
}

void PaintHallGroup(Canvas& c) {
  c.Shade([](float x, float y) {
    if (y < 60) return Mix(Rgb(110, 160, 220), Rgb(170, 200, 232), y / 60);
    if (y > 360) {
      // The 120 pixels below y 360 make five steps, numbered 0 to 4, each a little darker than the
      // one above.
      const int step = static_cast<int>((y - 360) / 24);
      const float shade = 0.95f - step * 0.05f;
      Colour stone = Scale(Rgb(196, 190, 178), shade);
      if (std::fmod(y - 360, 24) < 3) stone = Scale(stone, 0.8f);
      return Mix(stone, Rgb(170, 164, 150), Fbm(x / 10, y / 10, 3, 81) * 0.3f);
    }
    // Brick: courses of 14 pixels, every other one shifted by half a brick.
    const int course = static_cast<int>(y / 14);
    const float bx = std::fmod(x + (course % 2) * 22, 44);
    const float by = std::fmod(y, 14);
    // The hash takes the brick's column and course, so a whole brick has one tone. Its shift must
    // equal the one in bx, or the tone would change in mid-brick instead of at the mortar.
    Colour brick = Mix(Rgb(170, 76, 56), Rgb(134, 58, 44),
                       Hash(static_cast<int>((x + (course % 2) * 22) / 44), course, 82));
    if (bx < 2 || by < 2) brick = Rgb(204, 194, 180);
    return brick;
  });
  // A cornice, windows and the entrance with its columns.
  c.Box(0, 56, 640, 74, Rgb(226, 218, 204));
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 6; ++col) {
      const float x = 30 + col * 104;
      const float y = 100 + row * 120;
      // Columns 2 and 3 would start at x 238 and 342, where the entrance stands.
      if (col == 2 || col == 3) continue;
      c.Box(x - 4, y - 4, x + 60, y + 84, Rgb(226, 218, 204), 2);
      c.BlendShaded(
          x, y, x + 56, y + 80,
          [=](float px, float py) { return Cover(BoxDistance(px, py, x, y, x + 56, y + 80)); },
          [=](float, float py) {
            return Mix(Rgb(120, 170, 210), Rgb(40, 70, 110), (py - y) / 80);
          });
      // The glazing bars come after the glass, which would otherwise cover them.
      c.Box(x + 26, y, x + 30, y + 80, Rgb(226, 218, 204));
      c.Box(x, y + 38, x + 56, y + 42, Rgb(226, 218, 204));
    }
  }
  // The entrance is layered from back to front: wall, door, the gap between its leaves, gable,
  // then columns. The gable is 10 pixels wider than the wall on each side and rises above the
  // cornice.
  c.Box(236, 90, 404, 360, Rgb(226, 218, 204));
  c.Box(262, 150, 378, 360, Rgb(70, 46, 36), 4);
  c.Box(318, 150, 322, 360, Rgb(50, 32, 26));
  c.Triangle(226, 92, 414, 92, 320, 40, Rgb(232, 226, 212));
  for (int k = 0; k < 4; ++k) c.Box(244 + k * 40, 110, 256 + k * 40, 360, Rgb(240, 236, 226), 3);
  const std::vector<Colour> shirts = {Rgb(30, 40, 70),    Rgb(240, 240, 236), Rgb(160, 40, 50),
                                      Rgb(70, 110, 170),  Rgb(230, 190, 80),  Rgb(90, 150, 100),
                                      Rgb(170, 120, 190), Rgb(60, 60, 60)};
  DrawGroup(c, {{8, 372, 0.9f, 110, 530}, {7, 420, 1.02f, 130, 510}, {6, 472, 1.16f, 150, 490}},
            shirts, 83);
}

}  // namespace demo
