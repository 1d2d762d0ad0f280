/*
 * Paints anti-aliased shapes by turning geometry into signed distances, negative inside, which
 * Cover makes into pixel coverage. The shape methods each pass a bounding box and a coverage
 * lambda to Blend, which hands them to BlendShaded, where the pixels are mixed. Painting changes
 * the pixel store in place, so later calls cover earlier ones and call order is layer order. Hash
 * feeds Noise, and Noise feeds Fbm; all three depend only on their arguments, so equal seeds
 * repeat the same texture.
 */
#include "canvas.hpp"

#include <algorithm>

namespace demo {

float DiscDistance(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
  // The distance in the ellipse's own units, scaled back by its smaller radius: close
  // enough at the edge for a soft one-pixel border.
  const float nx = (x - cx) / rx;
  const float ny = (y - cy) / ry;
  // Both radii must be above zero, because they divide above. At the centre the result is minus
  // the smaller radius.
  return (std::sqrt(nx * nx + ny * ny) - 1) * std::min(rx, ry);
}

float BoxDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) / 2;
  const float cy = (y0 + y1) / 2;
  // The half extents shrink by the radius and the last line takes the radius off again, which
  // rounds the corners without growing the box. For a box 0 to 10 with radius 2, hx is 3; at the
  // middle of the right side dx is 2, and 2 - 2 gives 0.
  const float hx = (x1 - x0) / 2 - radius;
  const float hy = (y1 - y0) / 2 - radius;
  const float dx = std::abs(x - cx) - hx;
  const float dy = std::abs(y - cy) - hy;
  const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  // Outside the shrunken box the first term counts and the second is 0; inside it the first is 0
  // and the second is the negative distance to the nearest side.
  return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by, float width) {
  const float px = x - ax;
  const float py = y - ay;
  const float dx = bx - ax;
  const float dy = by - ay;
  const float length2 = dx * dx + dy * dy;
  // Clamping t to the ends gives the stroke round caps. A segment whose ends coincide takes t = 0
  // and becomes a disc of diameter width instead of dividing by zero.
  const float t = length2 > 0 ? Clamp01((px * dx + py * dy) / length2) : 0;
  return std::hypot(px - dx * t, py - dy * t) - width / 2;
}

float TriangleDistance(float x, float y, float ax, float ay, float bx, float by, float cx,
                       float cy) {
  // Largest signed distance to the three edge lines: exact inside, a fair estimate
  // outside, which is all a soft edge needs.
  auto edge = [&](float x0, float y0, float x1, float y1) {
    const float ex = x1 - x0;
    const float ey = y1 - y0;
    const float length = std::hypot(ex, ey);
    return ((x - x0) * ey - (y - y0) * ex) / length;
  };
  // Twice the signed area; its sign tells the winding, so that inside is negative for corners in
  // either order. The corners must be distinct, since each edge is divided by its length.
  const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  const float sign = area < 0 ? -1.0f : 1.0f;
  return std::max(
      {sign * edge(ax, ay, bx, by), sign * edge(bx, by, cx, cy), sign * edge(cx, cy, ax, ay)});
}

float ConvexDistance(float x, float y, const std::vector<Point>& corners) {
  float area = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Point& a = corners[i];
    const Point& b = corners[(i + 1) % corners.size()];
    // The shoelace sum, twice the signed area, is used only for the sign of the winding.
    area += a.x * b.y - b.x * a.y;
  }
  const float sign = area < 0 ? -1.0f : 1.0f;
  float distance = -1e9f;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Point& a = corners[i];
    const Point& b = corners[(i + 1) % corners.size()];
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    const float length = std::hypot(ex, ey);
    // A repeated corner makes an edge of no length, which has no direction and would divide zero
    // by zero.
    if (length == 0) continue;
    distance = std::max(distance, sign * ((x - a.x) * ey - (y - a.y) * ex) / length);
  }
  return distance;
}

float ArcDistance(float x, float y, float cx, float cy, float r, float a0, float a1, float width) {
  const float angle = std::atan2(y - cy, x - cx);
  // atan2 gives angles from -pi to pi, so a0 and a1 must lie in that range; a full circle is -pi
  // to pi.
  if (angle >= a0 && angle <= a1) return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2;
  // Beyond the ends: the distance to the nearer end point.
  const float d0 = std::hypot(x - cx - r * std::cos(a0), y - cy - r * std::sin(a0));
  const float d1 = std::hypot(x - cx - r * std::cos(a1), y - cy - r * std::sin(a1));
  return std::min(d0, d1) - width / 2;
}

float Hash(int x, int y, std::uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative lattice coordinates are valid input too.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits fit a float exactly, so the result stays below 1.
  return (h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float Noise(float x, float y, std::uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // Flooring before the cast matters left of zero: -0.3 belongs to cell -1 with fraction 0.7,
  // while a bare cast would give cell 0.
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = Smoothstep(0, 1, x - fx);
  const float ty = Smoothstep(0, 1, y - fy);
  const float a = Hash(ix, iy, seed);
  const float b = Hash(ix + 1, iy, seed);
  const float c = Hash(ix, iy + 1, seed);
  const float d = Hash(ix + 1, iy + 1, seed);
  return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

float Fbm(float x, float y, int octaves, std::uint32_t seed) {
  float sum = 0;
  float amplitude = 0.5f;
  float total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed, so the layers do not repeat one another's lattice values.
    sum += amplitude * Noise(x, y, seed + static_cast<std::uint32_t>(o) * 101u);
    total += amplitude;
    x *= 2.03f;
    y *= 2.03f;
    amplitude *= 0.5f;
  }
  // Dividing by the summed amplitudes keeps the range of a single Noise call; four octaves add up
  // to 0.9375. At least one octave is needed.
  return sum / total;
}

void Canvas::Shade(const std::function<Colour(float x, float y)>& colour) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) At(x, y) = colour(x + 0.5f, y + 0.5f);
  }
}

void Canvas::BlendShaded(float x0, float y0, float x1, float y1,
                         const std::function<float(float x, float y)>& coverage,
                         const std::function<Colour(float x, float y)>& colour, float opacity) {
  // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel past
  // the shape. A box wholly off the canvas paints nothing visible.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int ix1 = std::min(kWidth - 1, static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(kHeight - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      const float px = x + 0.5f;
      const float py = y + 0.5f;
      const float a = coverage(px, py) * opacity;
      if (a <= 0) continue;
      // The clamp keeps an opacity above 1 from pushing Mix past the new colour.
      At(x, y) = Mix(At(x, y), colour(px, py), Clamp01(a));
    }
  }
}

void Canvas::Blend(float x0, float y0, float x1, float y1,
                   const std::function<float(float x, float y)>& coverage, Colour colour,
                   float opacity) {
  BlendShaded(
      x0, y0, x1, y1, coverage, [colour](float, float) { return colour; }, opacity);
}

void Canvas::Disc(float cx, float cy, float r, Colour colour, float opacity) {
  Blend(
      cx - r, cy - r, cx + r, cy + r,
      [=](float x, float y) { return Cover(DiscDistance(x, y, cx, cy, r)); }, colour, opacity);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, Colour colour, float opacity) {
  Blend(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [=](float x, float y) { return Cover(EllipseDistance(x, y, cx, cy, rx, ry)); }, colour,
      opacity);
}

void Canvas::Box(float x0, float y0, float x1, float y1, Colour colour, float radius,
                 float opacity) {
  Blend(
      x0, y0, x1, y1,
      [=](float x, float y) { return Cover(BoxDistance(x, y, x0, y0, x1, y1, radius)); }, colour,
      opacity);
}

void Canvas::Segment(float ax, float ay, float bx, float by, float width, Colour colour,
                     float opacity) {
  Blend(
      std::min(ax, bx) - width, std::min(ay, by) - width, std::max(ax, bx) + width,
      std::max(ay, by) + width,
      [=](float x, float y) { return Cover(SegmentDistance(x, y, ax, ay, bx, by, width)); }, colour,
      opacity);
}

void Canvas::Triangle(float ax, float ay, float bx, float by, float cx, float cy, Colour colour,
                      float opacity) {
  Blend(
      std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}),
      std::max({ay, by, cy}),
      [=](float x, float y) { return Cover(TriangleDistance(x, y, ax, ay, bx, by, cx, cy)); },
      colour, opacity);
}

void Canvas::Convex(const std::vector<Point>& corners, Colour colour, float opacity) {
  // The box starts inside out, so an empty list leaves x0 at 640 and x1 at 0, and the pixel loops
  // never run.
  float x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
  for (const Point& p : corners) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // The corners can be captured by reference because the lambda is used only until Blend returns.
  Blend(
      x0, y0, x1, y1, [&corners](float x, float y) { return Cover(ConvexDistance(x, y, corners)); },
      colour, opacity);
}

void Canvas::Arc(float cx, float cy, float r, float a0, float a1, float width, Colour colour,
                 float opacity) {
  Blend(
      cx - r - width, cy - r - width, cx + r + width, cy + r + width,
      [=](float x, float y) { return Cover(ArcDistance(x, y, cx, cy, r, a0, a1, width)); }, colour,
      opacity);
}

}  // namespace demo
