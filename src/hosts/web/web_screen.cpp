#include "hosts/web/web_screen.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "hosts/common/frame.hpp"
#include "hosts/common/frame_source.hpp"
#include "hosts/common/magnifier.hpp"
#include "hosts/common/sharp_scaler.hpp"
#include "pc/host_view.hpp"

// The page's canvas (kiosk_page.js): the size it should have (the page's, in device pixels),
// its size, a rectangle of the window's RGBA pixels put there, and where the picture is.
// clang-format off
EM_JS(int, kiosk_canvas_wanted_width, (), {
  return Module.kiosk.wantedSize().width;
});
EM_JS(int, kiosk_canvas_wanted_height, (), {
  return Module.kiosk.wantedSize().height;
});
EM_JS(void, kiosk_canvas_size, (int width, int height), {
  Module.kiosk.setSize(width, height);
});
EM_JS(void, kiosk_canvas_rect, (const void* pixels, int width, int x, int y, int w, int h), {
  Module.kiosk.putRect(pixels, width, x, y, w, h);
});
EM_JS(void, kiosk_canvas_black, (), {
  Module.kiosk.fillBlack();
});
EM_JS(void, kiosk_canvas_view, (int x, int y, int w, int h, int screenWidth, int screenHeight), {
  Module.kiosk.setView(x, y, w, h, screenWidth, screenHeight);
});
// clang-format on

namespace hosts::web {

namespace {

FrameSource frames;
std::optional<ScreenPoint> magnifiedAt;
bool redrawAll = true;
int canvasWidth = 0;
int canvasHeight = 0;
int shownWidth = 0;  // the screen's size as last drawn
int shownHeight = 0;
bool shownPicture = false;
Placement shownView;
std::vector<std::uint8_t> shownMemory;  // display memory as the canvas shows it
std::vector<std::uint32_t> window;      // the canvas's pixels, row after row
std::vector<Rect> drawn;

// Canvas pixels are R, G, B, A in memory order; the scaler blends the four bytes alike.
ColourLookup RgbaLookup() {
  const pc::dac::Registers& colours = pc::dac::Colours();
  ColourLookup lookup;
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t rgb = DacColour(colours[i * 3], colours[i * 3 + 1], colours[i * 3 + 2]);
    lookup[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  }
  return lookup;
}

Placement ViewFor(const FrameLook& look) {
  const Placement full = PlacePicture(canvasWidth, canvasHeight, look.width, Scaling::Sharp);
  if (!magnifiedAt || !look.picture) return full;
  return MagnifiedPlacement(full, canvasWidth, canvasHeight, look.width, look.height, *magnifiedAt);
}

void Put(const Rect& r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.width, canvasWidth), y1 = std::min(r.y + r.height, canvasHeight);
  if (x0 >= x1 || y0 >= y1) return;
  kiosk_canvas_rect(window.data(), canvasWidth, x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

bool PresentScreen(bool force) {
  const FrameLook look = frames.Look();
  const int wantedWidth = std::max(kiosk_canvas_wanted_width(), 1);
  const int wantedHeight = std::max(kiosk_canvas_wanted_height(), 1);
  const bool resized = wantedWidth != canvasWidth || wantedHeight != canvasHeight;
  if (resized) {
    canvasWidth = wantedWidth;
    canvasHeight = wantedHeight;
    kiosk_canvas_size(canvasWidth, canvasHeight);
  }
  const std::size_t bytes = static_cast<std::size_t>(look.width) * look.height;
  const bool all = force || redrawAll || resized || look.AllRows() || look.width != shownWidth ||
                   look.height != shownHeight || look.picture != shownPicture ||
                   (look.picture && shownMemory.size() != bytes);
  if (!all && (!look.picture || look.area.rows == 0)) return false;
  const Placement view = ViewFor(look);
  const Rect canvas{0, 0, canvasWidth, canvasHeight};
  const std::uint8_t* memory = look.picture ? pc::video_bios::DisplayMemory() : nullptr;
  if (all && !look.picture) {
    // A screen that shows no picture is black: the canvas is filled so, with no pixels of
    // ours to scale and put (the first frame among them).
    kiosk_canvas_black();
    kiosk_canvas_view(view.x, view.y, view.width, view.height, look.width, look.height);
  } else if (all) {
    window.resize(static_cast<std::size_t>(canvasWidth) * canvasHeight);
    std::fill(window.begin(), window.end(), 0xFF000000u);
    shownMemory.assign(memory, memory + bytes);
    SharpScale(memory, RgbaLookup(), look.width, look.height, view, canvas, window.data(),
               canvasWidth);
    Put(canvas);
    kiosk_canvas_view(view.x, view.y, view.width, view.height, look.width, look.height);
  } else {
    drawn.clear();
    const pc::video_bios::ChangedArea& area = look.area;
    SharpScaleDifferences(memory, shownMemory.data(), RgbaLookup(), look.width, look.height, view,
                          canvas, window.data(), canvasWidth, look.changedRows,
                          Span{area.firstColumn, area.endColumn - area.firstColumn}, drawn);
    if (drawn.empty()) return false;
    for (const Rect& r : drawn) Put(r);
  }
  redrawAll = false;
  shownWidth = look.width;
  shownHeight = look.height;
  shownPicture = look.picture;
  shownView = view;
  return true;
}

void SetMagnifier(std::optional<ScreenPoint> centre) {
  const bool same = centre.has_value() == magnifiedAt.has_value() &&
                    (!centre || (centre->x == magnifiedAt->x && centre->y == magnifiedAt->y));
  if (same) return;
  magnifiedAt = centre;
  redrawAll = true;
}

std::optional<ScreenPoint> ScreenPointAt(int canvasX, int canvasY) {
  if (!shownPicture) return std::nullopt;
  return ScreenPointUnder(shownView, shownWidth, shownHeight, canvasX, canvasY);
}

}  // namespace hosts::web
