// A true-colour drawing surface for the demo pictures, with anti-aliased shapes given as
// coverage functions and deterministic noise. The pictures are painted here first and
// reduced to their palettes afterwards.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace demo {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;

struct Colour {
  float r = 0, g = 0, b = 0;  // 0 to 1
};

inline Colour Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}
inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Smoothstep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}
inline Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Colour Scale(Colour c, float k) {
  return {c.r * k, c.g * k, c.b * k};
}
inline Colour Add(Colour a, Colour b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}

// Coverage of a pixel centre by a shape, 0 to 1, from its signed distance in pixels
// (negative inside): a one-pixel soft edge.
inline float Cover(float signedDistance) {
  return Clamp01(0.5f - signedDistance);
}

float DiscDistance(float x, float y, float cx, float cy, float r);
float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry);
float BoxDistance(float x, float y, float x0, float y0, float x1, float y1, float radius = 0);
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by, float width);
float TriangleDistance(float x, float y, float ax, float ay, float bx, float by, float cx,
                       float cy);

struct Point {
  float x, y;
};
// A convex polygon, its corners in either order.
float ConvexDistance(float x, float y, const std::vector<Point>& corners);
// A stroke along the circle's arc from angle a0 to a1 (radians, y downwards, a0 < a1).
float ArcDistance(float x, float y, float cx, float cy, float r, float a0, float a1, float width);

// Smooth value noise of period 1 in x and y, 0 to 1, and its sum over octaves.
float Noise(float x, float y, std::uint32_t seed);
float Fbm(float x, float y, int octaves, std::uint32_t seed);
// A hash of a lattice point, 0 to 1.
float Hash(int x, int y, std::uint32_t seed);

// A small deterministic generator for placing things.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() % 100000) / 100000.0f; }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t state_;
};

class Canvas {
 public:
  Canvas() : pixels_(kWidth * kHeight) {}

  Colour& At(int x, int y) { return pixels_[y * kWidth + x]; }
  const Colour& At(int x, int y) const { return pixels_[y * kWidth + x]; }

  // Sets every pixel from its centre's position.
  void Shade(const std::function<Colour(float x, float y)>& colour);

  // Lays colour over the pixels in the box, each by the shape's coverage at its centre
  // times opacity. The box is clipped to the canvas.
  void Blend(float x0, float y0, float x1, float y1,
             const std::function<float(float x, float y)>& coverage, Colour colour,
             float opacity = 1);
  // The same with a colour that varies over the shape.
  void BlendShaded(float x0, float y0, float x1, float y1,
                   const std::function<float(float x, float y)>& coverage,
                   const std::function<Colour(float x, float y)>& colour, float opacity = 1);

  void Disc(float cx, float cy, float r, Colour colour, float opacity = 1);
  void Ellipse(float cx, float cy, float rx, float ry, Colour colour, float opacity = 1);
  void Box(float x0, float y0, float x1, float y1, Colour colour, float radius = 0,
           float opacity = 1);
  void Segment(float ax, float ay, float bx, float by, float width, Colour colour,
               float opacity = 1);
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Colour colour,
                float opacity = 1);

  void Convex(const std::vector<Point>& corners, Colour colour, float opacity = 1);
  void Arc(float cx, float cy, float r, float a0, float a1, float width, Colour colour,
           float opacity = 1);

  const std::vector<Colour>& Pixels() const { return pixels_; }

 private:
  std::vector<Colour> pixels_;
};

}  // namespace demo
