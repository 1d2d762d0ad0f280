#include "hosts/sdl/sdl_display.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "hosts/common/frame.hpp"
#include "hosts/common/frame_source.hpp"
#include "hosts/common/letterbox.hpp"
#include "hosts/common/magnifier.hpp"
#include "hosts/common/sharp_scaler.hpp"
#include "hosts/sdl/picture_scaler.hpp"
#include "hosts/sdl/x11_presenter.hpp"
#include "hosts/sdl/x11_window_manager.hpp"
#include "pc/host_view.hpp"

namespace hosts::sdl {

namespace {

constexpr int kWindowedWidth = 640;
constexpr int kWindowedHeight = 480;

SDL_Window* window = nullptr;
std::unique_ptr<X11Presenter> presenter;  // on X11 with shared memory; else SDL's surface
SDL_Surface* staging = nullptr;           // when the window's pixels are not 32-bit 0x00RRGGBB
ColourLookup lookup;                      // the DAC's colours as of the last present
DisplayCounts counts;
FrameSource frames;
Scaling scaling = Scaling::Sharp;
std::optional<ScreenPoint> magnifiedAt;  // the screen pixel the magnified view is centred on

// What was last sent to the screen.
bool shownOnce = false;
bool redrawAll = true;
int shownOutputWidth = 0;
int shownOutputHeight = 0;
std::vector<std::uint8_t> shownPicture;  // display memory as the picture shows it
std::vector<Rect> drawn;                 // the window's rectangles drawn for this frame
std::vector<SDL_Rect> rects;

// The pixels the window shows: the presenter's, or SDL's from the first frame the presenter
// cannot give on (a size the server will not share).
SDL_Surface* WindowSurface() {
  if (presenter) {
    if (SDL_Surface* surface = presenter->Surface()) return surface;
    presenter.reset();
    redrawAll = true;
  }
  return SDL_GetWindowSurface(window);
}

bool DirectFormat(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
         f->Bmask == 0x000000FF;
}

// The surface to draw 0x00RRGGBB pixels into: the window's own, or a staging copy.
SDL_Surface* DrawingSurface(SDL_Surface* windowSurface) {
  if (DirectFormat(windowSurface)) return windowSurface;
  if (staging == nullptr || staging->w != windowSurface->w || staging->h != windowSurface->h) {
    if (staging != nullptr) SDL_FreeSurface(staging);
    staging = SDL_CreateRGBSurfaceWithFormat(0, windowSurface->w, windowSurface->h, 32,
                                             SDL_PIXELFORMAT_RGB888);
  }
  return staging;
}

void FillBlack(SDL_Surface* surface, const Placement& area) {
  auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::fill_n(pixels + static_cast<std::ptrdiff_t>(y) * pitch + area.x, area.width, 0u);
  }
}

// Where the picture goes on an output: filling it, at a whole multiple, or magnified.
Placement ViewOn(int outputWidth, int outputHeight, const FrameLook& look) {
  const Placement full = PlacePicture(outputWidth, outputHeight, look.width, scaling);
  if (!magnifiedAt || !look.picture) return full;
  return MagnifiedPlacement(full, outputWidth, outputHeight, look.width, look.height, *magnifiedAt);
}

// The part of the placement inside the surface.
Placement Visible(const SDL_Surface* surface, const Placement& placement) {
  const int x0 = std::max(placement.x, 0), y0 = std::max(placement.y, 0);
  const int x1 = std::min(placement.x + placement.width, surface->w);
  const int y1 = std::min(placement.y + placement.height, surface->h);
  return Placement{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Whether the nearest-pixel scaler draws the placement as the sharp one would: the whole of
// it on the surface, each pixel a block of whole numbers of pixels (or the whole-multiple
// view, which always uses it).
bool DrawnNearest(const SDL_Surface* surface, const Placement& placement, int sourceWidth,
                  int sourceHeight) {
  if (scaling == Scaling::WholeMultiples && !magnifiedAt) return true;
  const Placement visible = Visible(surface, placement);
  return visible.width == placement.width && visible.height == placement.height &&
         placement.width % sourceWidth == 0 && placement.height % sourceHeight == 0;
}

// The bars: the whole surface black but for the picture's rectangle (within the surface).
void FillBlackAround(SDL_Surface* surface, const Placement& placed) {
  const Placement picture = Visible(surface, placed);
  const int w = surface->w, h = surface->h;
  const int right = picture.x + picture.width, bottom = picture.y + picture.height;
  FillBlack(surface, Placement{0, 0, w, picture.y});
  FillBlack(surface, Placement{0, picture.y, picture.x, picture.height});
  FillBlack(surface, Placement{right, picture.y, w - right, picture.height});
  FillBlack(surface, Placement{0, bottom, w, h - bottom});
}

// Draws the whole window (wholeWindow) or the picture's rectangle in full.
void Draw(SDL_Surface* surface, const FrameLook& look, bool wholeWindow) {
  const bool picture = look.picture;
  const pc::video_bios::Screen& screen = look.screen;
  const Placement placement = ViewOn(surface->w, surface->h, look);
  const Placement visible = Visible(surface, placement);
  if (wholeWindow) FillBlackAround(surface, placement);
  drawn.clear();
  if (wholeWindow) {
    drawn.push_back(Rect{0, 0, surface->w, surface->h});
  } else {
    drawn.push_back(Rect{visible.x, visible.y, visible.width, visible.height});
  }
  if (!picture) {
    FillBlack(surface, visible);
    return;
  }
  const std::size_t pixels = static_cast<std::size_t>(screen.width) * screen.height;
  const std::uint8_t* memory = pc::video_bios::DisplayMemory();
  shownPicture.assign(memory, memory + pixels);
  auto* destination = static_cast<std::uint32_t*>(surface->pixels);
  if (DrawnNearest(surface, placement, screen.width, screen.height)) {
    ScaleIndexed(memory, lookup, screen.width, screen.height, placement, destination,
                 surface->pitch / 4);
  } else {
    SharpScale(memory, lookup, screen.width, screen.height, placement,
               Rect{0, 0, surface->w, surface->h}, destination, surface->pitch / 4);
  }
}

// Converts and draws only the pixels that changed: those of the written rows and columns that
// differ from what the picture shows.
void DrawChanges(SDL_Surface* surface, const FrameLook& look) {
  const Placement placement = ViewOn(surface->w, surface->h, look);
  const pc::video_bios::ChangedArea& area = look.area;
  const Span columns{area.firstColumn, area.endColumn - area.firstColumn};
  auto* destination = static_cast<std::uint32_t*>(surface->pixels);
  drawn.clear();
  if (DrawnNearest(surface, placement, look.width, look.height)) {
    ScaleDifferences(pc::video_bios::DisplayMemory(), shownPicture.data(), lookup, look.width,
                     look.height, placement, destination, surface->pitch / 4, look.changedRows,
                     columns, drawn);
  } else {
    SharpScaleDifferences(pc::video_bios::DisplayMemory(), shownPicture.data(), lookup, look.width,
                          look.height, placement, Rect{0, 0, surface->w, surface->h}, destination,
                          surface->pitch / 4, look.changedRows, columns, drawn);
  }
}

}  // namespace

bool OpenDisplay(bool windowed, FrameSending sending) {
  CloseDisplay();
  SDL_Rect bounds{0, 0, kWindowedWidth, kWindowedHeight};
  if (SDL_GetDisplayBounds(0, &bounds) != 0) {
    bounds = SDL_Rect{0, 0, kWindowedWidth, kWindowedHeight};
  }
  if (windowed) {
    SDL_Rect usable = bounds;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = bounds;
    const int multiple = std::max(
        1, std::min(usable.w * 9 / 10 / kWindowedWidth, usable.h * 9 / 10 / kWindowedHeight));
    window = SDL_CreateWindow("kiosk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kWindowedWidth * multiple, kWindowedHeight * multiple,
                              SDL_WINDOW_RESIZABLE);
  } else {
    // On X11 a borderless window of the display's size fills the screen with or without a
    // window manager; one that is there is asked to put it above its panels as well. Other
    // window systems place windows themselves and need the full-screen request.
    const bool x11 = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
    window = SDL_CreateWindow("kiosk", bounds.x, bounds.y, bounds.w, bounds.h,
                              SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP |
                                  (x11 ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP));
    if (window != nullptr && x11 && X11WindowManagerRunning(window)) {
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  }
  if (window == nullptr) {
    std::fprintf(stderr, "kiosk: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  if (sending == FrameSending::SharedImages) presenter = X11Presenter::For(window);
  counts = DisplayCounts{};
  frames.Forget();
  shownOnce = false;
  redrawAll = true;
  return true;
}

void TakeOverInput(bool windowed) {
  if (window == nullptr) return;
  if (!windowed) {
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
  }
  SDL_DisableScreenSaver();
}

void CloseDisplay() {
  if (staging != nullptr) SDL_FreeSurface(staging);
  staging = nullptr;
  presenter.reset();
  if (window != nullptr) SDL_DestroyWindow(window);
  window = nullptr;
  shownPicture.clear();
  shownOnce = false;
  redrawAll = true;
}

bool PresentScreen(bool force) {
  if (window == nullptr) return false;
  SDL_Surface* surface = WindowSurface();
  if (surface == nullptr) return false;
  const bool resized = surface->w != shownOutputWidth || surface->h != shownOutputHeight;
  const FrameLook look = frames.Look();
  const bool picture = look.picture;
  const bool whole =
      force || redrawAll || resized || !shownOnce || look.modeChanged ||
      (picture && shownPicture.size() != static_cast<std::size_t>(look.width) * look.height);
  // A new colour in the DAC may change every pixel, as on the monitor.
  const bool allRows = whole || look.AllRows();
  if (allRows) MakeColourLookup(lookup);
  if (!allRows && (!picture || look.area.rows == 0)) return false;
  SDL_Surface* target = DrawingSurface(surface);
  if (target == nullptr) {
    redrawAll = true;  // what this look found changed is drawn in full next time
    return false;
  }
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  if (allRows) {
    Draw(target, look, redrawAll || resized || !shownOnce || look.shapeChanged);
  } else {
    DrawChanges(target, look);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  // Writes that left every pixel as it was send nothing.
  if (drawn.empty()) return false;
  if (presenter) {
    presenter->Send(drawn);
  } else {
    rects.clear();
    for (const Rect& r : drawn) rects.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
    if (target != surface) {
      for (SDL_Rect& rect : rects) {
        SDL_Rect to = rect;
        SDL_BlitSurface(target, &rect, surface, &to);
      }
    }
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
  }
  shownOnce = true;
  redrawAll = false;
  shownOutputWidth = surface->w;
  shownOutputHeight = surface->h;
  ++counts.frames;
  if (picture) ++counts.pictureFrames;
  return true;
}

void AwaitShown() {
  if (presenter) presenter->AwaitTaken();
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      redrawAll = true;
      break;
    default:
      break;
  }
}

DisplayCounts PresentedFrames() {
  return counts;
}

SDL_Window* DisplayWindow() {
  return window;
}

std::optional<ScreenPoint> ScreenPointAt(float fx, float fy) {
  if (window == nullptr || fx < 0 || fy < 0 || fx >= 1 || fy >= 1) return std::nullopt;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  const pc::video_bios::Screen screen = pc::video_bios::CurrentScreen();
  if (width <= 0 || height <= 0 || !ShowsPicture(screen)) return std::nullopt;
  FrameLook look;
  look.picture = true;
  look.width = screen.width;
  look.height = screen.height;
  const Placement placement = ViewOn(width, height, look);
  return ScreenPointUnder(placement, screen.width, screen.height, static_cast<int>(fx * width),
                          static_cast<int>(fy * height));
}

void SetScaling(Scaling chosen) {
  scaling = chosen;
  redrawAll = true;
}

void SetMagnifier(std::optional<ScreenPoint> centre) {
  if (centre.has_value() == magnifiedAt.has_value() &&
      (!centre || (centre->x == magnifiedAt->x && centre->y == magnifiedAt->y))) {
    return;
  }
  magnifiedAt = centre;
  redrawAll = true;
}

}  // namespace hosts::sdl
