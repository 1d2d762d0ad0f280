#include "kiosk/display/panel.hpp"

#include <utility>

#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"

namespace display {

namespace {

constexpr int kBevel = 2;
constexpr int kThickBevel = 4;
constexpr int kFrameExtra = 8;  // a groove of three and an inner bevel, on both sides
constexpr int kShadowDepth = 2;
constexpr int kGrooveLines = 3;
constexpr int kInnerBevelInset = 4;

// Every coordinate handed on lies between the panel's own corners, so it fits 16 bits; the
// arithmetic is done in int so that a panel spanning the whole 16-bit range cannot overflow.
void H(int x1, int x2, int y, std::uint8_t colour) {
  HLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y),
        colour);
}

void V(int y1, int y2, int x, std::uint8_t colour) {
  VLine(static_cast<std::int16_t>(y1), static_cast<std::int16_t>(y2), static_cast<std::int16_t>(x),
        colour);
}

}  // namespace

void DrawPanel(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
               const PanelStyle& panelStyle) {
  const PanelStyle style = panelStyle;
  if (VideoState.graphicsActive == 0) return;
  int x1 = left, y1 = top, x2 = right, y2 = bottom;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 - x1 < 2 || y2 - y1 < 2) return;

  const bool shadow = (style.flags & PanelShadow) != 0;
  const bool thick = (style.flags & PanelThick) != 0;
  const bool raised = (style.flags & PanelRaised) != 0;
  const bool framed = (style.flags & PanelFrame) == PanelFrame;

  int b = thick ? kThickBevel : kBevel;
  if (shadow) {
    x2 -= kShadowDepth;
    y2 -= kShadowDepth;
  }
  if (framed) b += kFrameExtra;
  if (x2 - x1 < b || y2 - y1 < b) return;

  // Face.
  const int h = b / 2;
  for (int y = y1 + h; y <= y2 - h; ++y) H(x1 + h, x2 - h, y, style.fill);

  // Groove: three nested one-pixel outlines.
  if (framed) {
    for (int j = 1; j <= kGrooveLines; ++j) {
      H(x1 + j, x2 - j, y1 + j, style.groove);
      V(y1 + j, y2 - j, x1 + j, style.groove);
      H(x1 + j, x2 - j, y2 - j, style.groove);
      V(y1 + j, y2 - j, x2 - j, style.groove);
    }
  }

  // Working colours: top-left T and bottom-right B.
  std::uint8_t t = style.light;
  std::uint8_t bottomRight = style.dark;
  if (!framed && style.groove != style.fill) bottomRight = style.groove;
  if (!raised) std::swap(t, bottomRight);

  // Drop shadow, each line one pixel further in than the one before, so its ends are stepped.
  if (shadow) {
    H(x1 + 1, x2, y2 + 1, style.shadow);
    H(x1 + 2, x2, y2 + 2, style.shadow);
    V(y1 + 1, y2 + 2, x2 + 1, style.shadow);
    V(y1 + 2, y2 + 2, x2 + 2, style.shadow);
  }

  // Outer bevel.
  H(x1, x2, y1, t);
  V(y1, y2, x1, t);
  H(x1 + 1, x2, y2, bottomRight);
  V(y1 + 1, y2, x2, bottomRight);

  if (thick) {
    --x2;
    --y2;
    H(x1 + 2, x2, y2, bottomRight);
    V(y1 + 2, y2, x2, bottomRight);
    // A framed panel keeps the top and left of its outer bevel one pixel wide.
    if (!framed) {
      H(x1, x2, y1 + 1, t);
      V(y1, y2, x1 + 1, t);
      ++x1;
      ++y1;
    }
  }

  // Inner bevel, with the colours the other way round: it sinks the face into the frame.
  if (framed) {
    x1 += kInnerBevelInset;
    y1 += kInnerBevelInset;
    x2 -= kInnerBevelInset;
    y2 -= kInnerBevelInset;
    H(x1, x2, y1, bottomRight);
    V(y1, y2, x1, bottomRight);
    H(x1, x2, y2, t);
    V(y1, y2, x2, t);
    if (thick) {
      ++x1;
      ++y1;
      H(x1, x2 - 1, y1, bottomRight);
      V(y1, y2 - 1, x1, bottomRight);
    }
  }
}

}  // namespace display
