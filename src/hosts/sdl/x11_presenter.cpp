#include "hosts/sdl/x11_presenter.hpp"

#include <X11/Xlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <optional>

#include "hosts/sdl/x11_window_info.hpp"

namespace hosts::sdl {

namespace {

// A reply of xcb's, which the caller frees.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using Owned = std::unique_ptr<Reply, FreeReply>;

// The description of visual among the server's, or null.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t visual) {
  for (auto screens = xcb_setup_roots_iterator(setup); screens.rem > 0; xcb_screen_next(&screens)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem > 0;
         xcb_depth_next(&depths)) {
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
           xcb_visualtype_next(&visuals)) {
        if (visuals.data->visual_id == visual) return visuals.data;
      }
    }
  }
  return nullptr;
}

// The bits a pixel of depth takes in the server's images, or 0.
int BitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
       xcb_format_next(&formats)) {
    if (formats.data->depth == depth) return formats.data->bits_per_pixel;
  }
  return 0;
}

}  // namespace

// xcb rather than Xlib: reading the completion report and sending a frame take fewer system
// calls and no Xlib locking, a few microseconds of every frame.
struct X11Presenter::Connection {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
  std::uint8_t depth = 0;
  xcb_gcontext_t gc = 0;
  std::uint8_t completion = 0;  // the event type of a finished put

  // The shared image and a surface over its pixels; none while it cannot be had.
  xcb_shm_seg_t segment = 0;
  SDL_Surface* surface = nullptr;
  bool sending = false;  // a put the server has not reported finished
  unsigned lastPut = 0;  // its request's sequence number

  ~Connection() {
    DropImage();
    if (connection != nullptr) xcb_disconnect(connection);
  }

  // Until the server has taken the last frame from the shared pixels.
  void AwaitTaken() {
    while (sending) {
      // By the next frame the report has nearly always come: a read that does not wait takes
      // it, without the poll that waiting for it would cost first.
      Owned<xcb_generic_event_t> event(xcb_poll_for_event(connection));
      if (!event) event.reset(xcb_wait_for_event(connection));
      if (!event) {
        sending = false;  // the connection is gone, and with it the server's hold
        return;
      }
      const std::uint8_t type = event->response_type & 0x7F;
      // A put the server refused has an error instead of a report.
      const bool refused =
          type == 0 &&
          reinterpret_cast<const xcb_generic_error_t*>(event.get())->full_sequence == lastPut;
      if (type == completion || refused) sending = false;
    }
  }

  void DropImage() {
    if (surface == nullptr) return;
    AwaitTaken();
    void* pixels = surface->pixels;
    SDL_FreeSurface(surface);
    surface = nullptr;
    xcb_shm_detach(connection, segment);
    xcb_flush(connection);
    ::shmdt(pixels);
  }

  // An image of width x height shared with the server, black; false when the server cannot
  // attach the memory.
  bool MakeImage(int width, int height) {
    DropImage();
    const auto bytesPerLine = static_cast<std::size_t>(width) * 4;
    const int id = ::shmget(IPC_PRIVATE, bytesPerLine * height, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* shared = ::shmat(id, nullptr, 0);
    if (shared == reinterpret_cast<void*>(-1)) {
      ::shmctl(id, IPC_RMID, nullptr);
      return false;
    }
    segment = xcb_generate_id(connection);
    const Owned<xcb_generic_error_t> refused(xcb_request_check(
        connection, xcb_shm_attach_checked(connection, segment, static_cast<std::uint32_t>(id),
                                           /*read_only=*/1)));
    // Marked for removal once both have it (or the server never will), the segment goes
    // with the last process that has it attached, however the kiosk ends.
    ::shmctl(id, IPC_RMID, nullptr);
    if (refused || xcb_connection_has_error(connection) != 0) {
      ::shmdt(shared);
      return false;
    }
    surface = SDL_CreateRGBSurfaceWithFormatFrom(
        shared, width, height, 32, static_cast<int>(bytesPerLine), SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) {
      xcb_shm_detach(connection, segment);
      ::shmdt(shared);
      return false;
    }
    return true;
  }
};

std::unique_ptr<X11Presenter> X11Presenter::For(SDL_Window* window) {
  const std::optional<SDL_SysWMinfo> info = X11Info(window);
  if (!info) return nullptr;
  auto c = std::make_unique<Connection>();
  c->connection = xcb_connect(DisplayString(info->info.x11.display), nullptr);
  if (xcb_connection_has_error(c->connection) != 0) return nullptr;
  xcb_connection_t* connection = c->connection;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  if (shm == nullptr || shm->present == 0) return nullptr;
  const auto windowId = static_cast<xcb_window_t>(info->info.x11.window);
  const Owned<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, windowId), nullptr));
  const Owned<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, windowId), nullptr));
  if (!attributes || !geometry) return nullptr;
  // The pixels must be 32-bit 0x00RRGGBB words in this machine's order. SDL may give its
  // window a DirectColor visual: its pixels have the same layout, and SDL's own surface
  // writes the same words into it.
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual);
  const auto nativeOrder = std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST
                                                                      : XCB_IMAGE_ORDER_MSB_FIRST;
  if (visual == nullptr ||
      (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
       visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR) ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0x00FF00 ||
      visual->blue_mask != 0x0000FF || BitsPerPixel(setup, geometry->depth) != 32 ||
      setup->image_byte_order != nativeOrder) {
    return nullptr;
  }
  c->window = windowId;
  c->depth = geometry->depth;
  c->completion = static_cast<std::uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
  c->gc = xcb_generate_id(connection);
  xcb_create_gc(connection, c->gc, c->window, 0, nullptr);
  // One image tried now, so that a server that cannot share memory is known at once.
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  if (!c->MakeImage(std::max(width, 1), std::max(height, 1))) return nullptr;
  return std::unique_ptr<X11Presenter>(new X11Presenter(std::move(c), window));
}

X11Presenter::X11Presenter(std::unique_ptr<Connection> connection, SDL_Window* window)
    : connection_(std::move(connection)), window_(window) {}

X11Presenter::~X11Presenter() = default;

SDL_Surface* X11Presenter::Surface() {
  Connection& c = *connection_;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (width <= 0 || height <= 0 || xcb_connection_has_error(c.connection) != 0) return nullptr;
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
  if (c.surface == nullptr || rects.empty()) return;
  // The server takes requests in order: the last put's report covers them all.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    const bool last = i + 1 == rects.size();
    const xcb_void_cookie_t put =
        xcb_shm_put_image(c.connection, c.window, c.gc, static_cast<std::uint16_t>(c.surface->w),
                          static_cast<std::uint16_t>(c.surface->h), static_cast<std::uint16_t>(r.x),
                          static_cast<std::uint16_t>(r.y), static_cast<std::uint16_t>(r.width),
                          static_cast<std::uint16_t>(r.height), static_cast<std::int16_t>(r.x),
                          static_cast<std::int16_t>(r.y), c.depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          last ? 1 : 0, c.segment, 0);
    if (last) c.lastPut = put.sequence;
  }
  xcb_flush(c.connection);
  c.sending = true;
}

}  // namespace hosts::sdl
