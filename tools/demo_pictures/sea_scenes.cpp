// The main menu's sea by day, with an island, a sailing boat and gulls, and the greeting
// menu's sea by night, with the moon, its path on the water and a lighthouse.
#include <cmath>

#include "scenes.hpp"

namespace demo {

namespace {

constexpr float kPi = 3.14159265f;

// Streaks of waves that grow towards the viewer; depth 0 at the horizon, 1 at the bottom.
float Waves(float x, float y, float horizon, std::uint32_t seed) {
  const float depth = (y - horizon) / (kHeight - horizon);
  // One noise cell is 14 by 1.6 pixels at the horizon and 144 by 17.6 at the bottom, which gives
  // flat streaks far away and broad waves close by.
  return Fbm(x / (14 + 130 * depth), (y - horizon) / (1.6f + 16 * depth), 4, seed);
}

void Gull(Canvas& c, float x, float y, float span, Colour colour) {
  // y grows downwards, so the wings rise from the body at (x, y) to joints 0.45 span above it and
  // droop slightly to the tips. The whole bird is two spans wide.
  c.Segment(x - span, y - span * 0.35f, x - span * 0.45f, y - span * 0.45f, 1.6f, colour);
  c.Segment(x - span * 0.45f, y - span * 0.45f, x, y, 1.6f, colour);
  c.Segment(x, y, x + span * 0.45f, y - span * 0.45f, 1.6f, colour);
  c.Segment(x + span * 0.45f, y - span * 0.45f, x + span, y - span * 0.35f, 1.6f, colour);
}

}  // namespace

void PaintDaySea(Canvas& c) {
  const float horizon = 262;
  const float sunX = 508;
  const float sunY = 96;
  const Colour skyTop = Rgb(34, 88, 176);
  const Colour skyLow = Rgb(182, 216, 240);
  // The shader colours every background pixel, and the shapes after it are laid on top in drawing
  // order. The sky branch returns first, so depth is not negative below it and the fractional
  // power stays defined.
  c.Shade([&](float x, float y) {
    if (y < horizon) {
      Colour sky = Mix(skyTop, skyLow, std::pow(y / horizon, 1.3f));
      const float d = std::hypot(x - sunX, y - sunY);
      sky = Add(sky, Scale(Rgb(255, 230, 170), 0.5f * std::exp(-d / 80)));
      const float n = Fbm(x / 160, y / 42, 5, 11);
      // Clouds fade in between y = 20 and 90 and out again between 192 and 262. The second call
      // passes its edges in descending order to get the falling slope.
      const float band = Smoothstep(20, 90, y) * Smoothstep(horizon, horizon - 70, y);
      const float cloud = Smoothstep(0.5f, 0.7f, n) * band;
      const Colour cloudColour = Mix(Rgb(255, 255, 255), Rgb(196, 206, 224),
                                     Smoothstep(0.55f, 0.8f, Fbm(x / 50, y / 18, 3, 12)));
      sky = Mix(sky, cloudColour, cloud * 0.9f);
      // A low island on the left, hazy with distance.
      const float island = 30 * std::pow(std::max(0.0f, std::sin(kPi * (x - 40) / 250)), 0.6f) *
                           (0.75f + 0.25f * Noise(x / 24, 0, 13));
      // The x limits are needed because the sine turns positive again from x = 540 and would raise
      // a second island there.
      if (x > 40 && x < 290 && y > horizon - island) {
        sky = Mix(Rgb(84, 118, 128), Rgb(132, 164, 178), (horizon - y) / 34);
      }
      return sky;
    }
    const float depth = (y - horizon) / (kHeight - horizon);
    Colour sea = Mix(Rgb(74, 146, 184), Rgb(10, 58, 104), std::pow(depth, 0.55f));
    const float w = Waves(x, y, horizon, 21);
    sea = Mix(sea, Rgb(150, 206, 226), Smoothstep(0.58f, 0.78f, w) * 0.6f);
    sea = Mix(sea, Rgb(6, 40, 80), Smoothstep(0.42f, 0.22f, w) * 0.5f);
    // The sun's reflection is a bell curve around sunX whose width grows from 26 pixels at the
    // horizon to 176 at the bottom. Multiplying by the wave value below breaks it into glitter on
    // the bright streaks.
    const float path = std::exp(-std::pow((x - sunX) / (26 + 150 * depth), 2.0f));
    sea = Add(sea, Scale(Rgb(255, 240, 200), path * Smoothstep(0.55f, 0.72f, w) * 0.9f));
    // Sand and foam along the bottom.
    const float shore = 446 + 6 * std::sin(x / 41) + 8 * Noise(x / 30, 1, 14);
    if (y > shore) {
      Colour sand = Mix(Rgb(236, 214, 168), Rgb(206, 180, 132), Fbm(x / 6, y / 6, 3, 15));
      // Foam straddles the shoreline: the last 7 pixels of water fade towards white, and the first
      // 5 of sand fade from white to the sand colour.
      sand = Mix(Rgb(250, 252, 250), sand, Smoothstep(shore, shore + 5, y));
      return sand;
    }
    return Mix(sea, Rgb(240, 248, 250), Smoothstep(shore - 7, shore, y) * 0.8f);
  });
  // The sun itself.
  c.Disc(sunX, sunY, 26, Rgb(255, 248, 220));
  // A sailing boat and its reflection, left of the snow box.
  const float b = -54;  // the boat's offset from x = 150
  c.Box(b + 108, 342, b + 196, 350, Rgb(20, 56, 96), 3, 0.5f);
  c.Triangle(b + 150, 246, b + 150, 322, b + 198, 322, Rgb(250, 248, 238));
  c.Triangle(b + 150, 262, b + 150, 322, b + 200, 322, Rgb(206, 208, 214), 0.35f);
  c.Triangle(b + 146, 262, b + 146, 322, b + 110, 322, Rgb(240, 236, 222));
  // The mast runs down to y = 330 and the hull, drawn next, starts at 326, so the hull hides its
  // foot.
  c.Segment(b + 148, 240, b + 148, 330, 2.2f, Rgb(110, 72, 40));
  c.Convex({{b + 100, 326}, {b + 208, 326}, {b + 192, 342}, {b + 116, 342}}, Rgb(168, 44, 40));
  c.Box(b + 104, 325, b + 204, 329, Rgb(240, 232, 214));
  const Colour gull = Rgb(70, 78, 92);
  Gull(c, 256, 74, 9, gull);
  Gull(c, 284, 92, 7, gull);
  Gull(c, 408, 150, 8, gull);
  Gull(c, 86, 124, 10, gull);
  Gull(c, 600, 180, 6, gull);
}

void PaintNightSea(Canvas& c) {
  const float horizon = 300;
  const float moonX = 170;
  const float moonY = 118;
  c.Shade([&](float x, float y) {
    if (y < horizon) {
      Colour sky = Mix(Rgb(6, 8, 34), Rgb(58, 40, 104), std::pow(y / horizon, 1.6f));
      const float d = std::hypot(x - moonX, y - moonY);
      sky = Add(sky, Scale(Rgb(150, 160, 210), 0.45f * std::exp(-d / 90)));
      const float veil = Smoothstep(0.55f, 0.75f, Fbm(x / 200, y / 30, 4, 31));
      sky = Mix(sky, Rgb(80, 70, 130), veil * 0.35f);
      // Hashing whole pixel coordinates gives single-pixel stars that stay the same on each run.
      // The excess over the threshold sets the brightness, so 0.99825 is mixed in at half
      // strength.
      const float star = Hash(static_cast<int>(x), static_cast<int>(y), 32);
      if (star > 0.9965f) sky = Mix(sky, Rgb(255, 255, 240), (star - 0.9965f) / 0.0035f);
      return sky;
    }
    const float depth = (y - horizon) / (kHeight - horizon);
    Colour sea = Mix(Rgb(36, 36, 86), Rgb(4, 8, 28), std::pow(depth, 0.5f));
    const float w = Waves(x, y, horizon, 33);
    sea = Mix(sea, Rgb(60, 64, 120), Smoothstep(0.58f, 0.8f, w) * 0.5f);
    const float path = std::exp(-std::pow((x - moonX) / (16 + 110 * depth), 2.0f));
    sea = Add(sea, Scale(Rgb(250, 236, 190), path * Smoothstep(0.52f, 0.7f, w)));
    return sea;
  });
  // The fixed seed repeats the same larger stars. Those within 60 pixels of the moon's centre are
  // dropped, not drawn again, so fewer than 70 may appear.
  Rng rng(34);
  for (int i = 0; i < 70; ++i) {
    const float x = rng.Uniform(0, kWidth);
    const float y = rng.Uniform(0, horizon - 20);
    if (std::hypot(x - moonX, y - moonY) < 60) continue;
    c.Disc(x, y, 3.2f, Rgb(200, 210, 255), 0.12f);
    c.Disc(x, y, 1.1f, Rgb(255, 252, 236));
  }
  // The moon with soft maria.
  c.Disc(moonX, moonY, 38, Rgb(246, 240, 214));
  // Each entry is an x offset, a y offset and a radius. All five spots stay within 25 pixels of
  // the centre, well inside the disc of 38.
  const float maria[][3] = {{-12, -8, 10}, {10, 6, 8}, {-4, 16, 6}, {14, -14, 5}, {-18, 10, 4}};
  for (const auto& m : maria) c.Disc(moonX + m[0], moonY + m[1], m[2], Rgb(206, 198, 176), 0.6f);

  // A cliff on the right with a lighthouse on top.
  auto cliffTop = [](float x) { return 318 - (x - 452) * 0.78f - 14 * Noise(x / 18, 2, 35); };
  const Colour rock = Rgb(20, 18, 34);
  c.BlendShaded(
      440, 150, 640, 480,
      [&](float x, float y) {
        const float edge = 452 + 30 * Noise(y / 26, 3, 36) - (y - horizon) * 0.25f;
        // Both terms are negative inside the rock, so their maximum is negative only below the top
        // edge and right of the left edge at once.
        return Cover(std::max(cliffTop(x) - y, edge - x));
      },
      [&](float x, float y) {
        return Mix(rock, Rgb(44, 38, 62), Smoothstep(0.5f, 0.8f, Fbm(x / 14, y / 9, 4, 37)));
      });
  const float baseY = cliffTop(588) + 4;
  // Bands stack upwards, 18 pixels each, and taper from a half width of 11 at the foot to 7 at the
  // top. Band 0 goes from 11 to 10.2, where band 1 takes over, so the sides have no steps.
  for (int band = 0; band < 5; ++band) {
    const float y0 = baseY - 18 * (band + 1);
    const float y1 = baseY - 18 * band;
    const float half0 = 7 + 4 * (1 - (band + 1) / 5.0f);
    const float half1 = 7 + 4 * (1 - band / 5.0f);
    const Colour colour = band % 2 == 0 ? Rgb(214, 206, 196) : Rgb(168, 46, 48);
    c.Convex({{588 - half1, y1}, {588 + half1, y1}, {588 + half0, y0}, {588 - half0, y0}}, colour);
  }
  const float lampY = baseY - 90 - 8;
  // The beam fades with distance from the lamp.
  c.Blend(
      300, lampY - 80, 588, lampY + 50,
      [&](float x, float y) {
        // The beam's tip is at the lamp and it opens to 120 pixels at x = 300, where the
        // Smoothstep has brought it down to nothing. The lamp and roof are drawn later and cover
        // the tip.
        return Cover(TriangleDistance(x, y, 588, lampY, 300, lampY - 76, 300, lampY + 44)) *
               Smoothstep(300, 588, x) * 0.3f;
      },
      Rgb(255, 236, 160));
  c.Disc(588, lampY, 26, Rgb(255, 230, 150), 0.18f);
  c.Box(580, lampY - 7, 596, lampY + 7, Rgb(255, 236, 150), 2);
  c.Triangle(576, lampY - 7, 600, lampY - 7, 588, lampY - 18, Rgb(60, 30, 40));
}

}  // namespace demo
