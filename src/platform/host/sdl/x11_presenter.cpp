#include "platform/host/sdl/x11_presenter.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <optional>

#include "platform/host/sdl/x11_window_info.hpp"

namespace platform::sdl {

namespace {

// Whether the server failed a request made while trapped (attaching memory it cannot reach).
bool trappedError = false;

int TrapError(Display* /*display*/, XErrorEvent* /*error*/) {
  trappedError = true;
  return 0;
}

}  // namespace

struct X11Presenter::Connection {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  int completion = 0;  // the event type of a finished put

  // The shared image and a surface over its pixels; none while it cannot be had.
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  SDL_Surface* surface = nullptr;
  bool sending = false;  // a put the server has not reported finished

  ~Connection() {
    DropImage();
    if (gc != nullptr) XFreeGC(display, gc);
    if (display != nullptr) XCloseDisplay(display);
  }

  // Until the server has taken the last frame from the shared pixels.
  void AwaitTaken() {
    // By the next frame the report has nearly always come: one read that does not wait
    // takes it, without the poll that waiting for it would cost first.
    while (sending && XEventsQueued(display, QueuedAfterReading) > 0) Take();
    while (sending) Take();
  }

  void Take() {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == completion) sending = false;
  }

  void DropImage() {
    if (image == nullptr) return;
    AwaitTaken();
    SDL_FreeSurface(surface);
    surface = nullptr;
    XShmDetach(display, &segment);
    XSync(display, False);
    XDestroyImage(image);  // the pixels are the segment's, not Xlib's to free
    image = nullptr;
    ::shmdt(segment.shmaddr);
    segment = XShmSegmentInfo{};
  }

  // An image of width x height shared with the server, black; false when the server cannot
  // attach the memory or its pixels are not 0x00RRGGBB words.
  bool MakeImage(int width, int height) {
    DropImage();
    // The image keeps a pointer to its segment's description: the member, not a local.
    XImage* shared =
        XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                        static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (shared == nullptr) return false;
    const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    if (shared->bits_per_pixel != 32 || shared->byte_order != nativeOrder) {
      XDestroyImage(shared);
      return false;
    }
    segment.shmid = ::shmget(IPC_PRIVATE, static_cast<std::size_t>(shared->bytes_per_line) * height,
                             IPC_CREAT | 0600);
    if (segment.shmid < 0) {
      XDestroyImage(shared);
      return false;
    }
    segment.shmaddr = static_cast<char*>(::shmat(segment.shmid, nullptr, 0));
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
      ::shmctl(segment.shmid, IPC_RMID, nullptr);
      segment = XShmSegmentInfo{};
      XDestroyImage(shared);
      return false;
    }
    shared->data = segment.shmaddr;
    segment.readOnly = True;
    trappedError = false;
    XErrorHandler previous = XSetErrorHandler(TrapError);
    const bool attached = XShmAttach(display, &segment) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    // Marked for removal once both have it (or the server never will), the segment goes
    // with the last process that has it attached, however the kiosk ends.
    ::shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached || trappedError) {
      ::shmdt(segment.shmaddr);
      segment = XShmSegmentInfo{};
      shared->data = nullptr;
      XDestroyImage(shared);
      return false;
    }
    image = shared;
    surface = SDL_CreateRGBSurfaceWithFormatFrom(image->data, width, height, 32,
                                                 image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) {
      DropImage();
      return false;
    }
    return true;
  }
};

std::unique_ptr<X11Presenter> X11Presenter::For(SDL_Window* window) {
  const std::optional<SDL_SysWMinfo> info = X11Info(window);
  if (!info) return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->display = XOpenDisplay(DisplayString(info->info.x11.display));
  if (connection->display == nullptr) return nullptr;
  Display* display = connection->display;
  XWindowAttributes attributes{};
  if (!XShmQueryExtension(display) ||
      XGetWindowAttributes(display, info->info.x11.window, &attributes) == 0) {
    return nullptr;
  }
  // SDL may give its window a DirectColor visual: its pixels have the same layout, and SDL's
  // own surface writes the same words into it.
  const Visual* visual = attributes.visual;
  if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0x00FF00 ||
      visual->blue_mask != 0x0000FF) {
    return nullptr;
  }
  connection->window = info->info.x11.window;
  connection->visual = attributes.visual;
  connection->depth = attributes.depth;
  connection->completion = XShmGetEventBase(display) + ShmCompletion;
  connection->gc = XCreateGC(display, connection->window, 0, nullptr);
  // One image tried now, so that a server that cannot share memory is known at once.
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  if (connection->gc == nullptr ||
      !connection->MakeImage(std::max(width, 1), std::max(height, 1))) {
    return nullptr;
  }
  return std::unique_ptr<X11Presenter>(new X11Presenter(std::move(connection), window));
}

X11Presenter::X11Presenter(std::unique_ptr<Connection> connection, SDL_Window* window)
    : connection_(std::move(connection)), window_(window) {}

X11Presenter::~X11Presenter() = default;

SDL_Surface* X11Presenter::Surface() {
  Connection& c = *connection_;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (width <= 0 || height <= 0) return nullptr;
  if ((c.surface == nullptr || c.surface->w != width || c.surface->h != height) &&
      !c.MakeImage(width, height)) {
    return nullptr;
  }
  c.AwaitTaken();
  return c.surface;
}

void X11Presenter::AwaitTaken() {
  connection_->AwaitTaken();
}

void X11Presenter::Send(std::span<const Rect> rects) {
  Connection& c = *connection_;
  if (c.image == nullptr || rects.empty()) return;
  // The server takes requests in order: the last put's report covers them all.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    XShmPutImage(c.display, c.window, c.gc, c.image, r.x, r.y, r.x, r.y,
                 static_cast<unsigned>(r.width), static_cast<unsigned>(r.height),
                 i + 1 == rects.size() ? True : False);
  }
  XFlush(c.display);
  c.sending = true;
}

}  // namespace platform::sdl
