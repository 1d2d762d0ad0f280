#include "authoring/palette_quantiser.hpp"

#include <dlfcn.h>
#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <memory>
#include <thread>

#include "kiosk/pictures/pcx_writer.hpp"

namespace authoring {

namespace {

constexpr int kEntries = 256;
// Colours are chosen with the 2 lowest bits of each 8-bit component ignored: the DAC shows 6.
constexpr int kDacPosterization = 2;

struct AttrDeleter {
  void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct ImageDeleter {
  void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct ResultDeleter {
  void operator()(liq_result* r) const { liq_result_destroy(r); }
};

struct Colour {
  std::uint8_t r, g, b;
  bool operator==(const Colour&) const = default;
};

// libimagequant runs its loops on OpenMP threads, which spin while they wait for work: with
// one thread for each of many cores, the spinning costs more than a 640 x 480 picture's work
// (1.5 s instead of 0.25 s on 15 cores). A few threads do it fastest. The runtime is reached
// through the library's own link, so nothing here depends on an OpenMP build.
constexpr unsigned kQuantiserThreads = 4;

void LimitQuantiserThreads() {
  using SetThreads = void (*)(int);
  if (auto set = reinterpret_cast<SetThreads>(::dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    set(static_cast<int>(std::min(cores, kQuantiserThreads)));
  }
}

std::uint8_t LevelOf(std::uint8_t component) {
  return static_cast<std::uint8_t>((component * 63 + 127) / 255);
}

Colour Shown(const display::Palette& palette, int index) {
  return {pictures::PcxComponent(palette[index * 3]),
          pictures::PcxComponent(palette[index * 3 + 1]),
          pictures::PcxComponent(palette[index * 3 + 2])};
}

}  // namespace

std::optional<IndexedPicture> Quantise(const std::vector<std::uint8_t>& rgb, int width, int height,
                                       const Reservation& reservation,
                                       const QuantiserSettings& settings, std::string& error) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<std::uint8_t> rgba(count * 4);
  for (std::size_t p = 0; p < count; ++p) {
    rgba[p * 4] = rgb[p * 3];
    rgba[p * 4 + 1] = rgb[p * 3 + 1];
    rgba[p * 4 + 2] = rgb[p * 3 + 2];
    rgba[p * 4 + 3] = 255;
  }

  // The reserved colours, each once, with the first reserved index that holds it.
  std::vector<Colour> fixed;
  std::vector<std::uint8_t> fixedIndex;
  std::array<bool, kEntries> reserved{};
  for (const std::uint8_t index : reservation.indices) {
    reserved[index] = true;
    const Colour c = Shown(reservation.colours, index);
    if (std::find(fixed.begin(), fixed.end(), c) == fixed.end()) {
      fixed.push_back(c);
      fixedIndex.push_back(index);
    }
  }
  std::vector<std::uint8_t> open;
  for (int i = 0; i < kEntries; ++i) {
    if (!reserved[i]) open.push_back(static_cast<std::uint8_t>(i));
  }
  const int own = std::clamp(settings.colours, 2, static_cast<int>(open.size()));

  LimitQuantiserThreads();
  std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
  if (!attr) {
    error = "the quantiser could not start";
    return std::nullopt;
  }
  liq_set_max_colors(attr.get(), std::min(kEntries, own + static_cast<int>(fixed.size())));
  liq_set_min_posterization(attr.get(), kDacPosterization);
  std::unique_ptr<liq_image, ImageDeleter> image(
      liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0));
  if (!image) {
    error = "the quantiser did not take the picture";
    return std::nullopt;
  }
  for (const Colour& c : fixed) liq_image_add_fixed_color(image.get(), {c.r, c.g, c.b, 255});
  liq_result* raw = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || raw == nullptr) {
    error = "the quantiser found no palette for the picture";
    return std::nullopt;
  }
  std::unique_ptr<liq_result, ResultDeleter> result(raw);
  liq_set_dithering_level(result.get(), std::clamp(settings.dither, 0.0f, 1.0f));
  std::vector<std::uint8_t> remapped(count);
  if (liq_write_remapped_image(result.get(), image.get(), remapped.data(), remapped.size()) !=
      LIQ_OK) {
    error = "the quantiser could not map the picture onto its palette";
    return std::nullopt;
  }
  const liq_palette* found = liq_get_palette(result.get());

  // The quantiser's entries to ours: a reserved colour to its reserved index, every other
  // colour to the next open entry.
  IndexedPicture picture;
  picture.width = width;
  picture.height = height;
  for (const std::uint8_t index : reservation.indices) {
    for (int k = 0; k < 3; ++k)
      picture.palette[index * 3u + k] = reservation.colours[index * 3u + k];
  }
  std::array<std::uint8_t, kEntries> entryOf{};
  std::size_t nextOpen = 0;
  for (unsigned i = 0; i < found->count; ++i) {
    const Colour c{found->entries[i].r, found->entries[i].g, found->entries[i].b};
    const auto f = std::find(fixed.begin(), fixed.end(), c);
    if (f != fixed.end()) {
      entryOf[i] = fixedIndex[static_cast<std::size_t>(f - fixed.begin())];
      continue;
    }
    if (nextOpen == open.size()) {
      error = "the quantiser gave more colours than the palette has room for";
      return std::nullopt;
    }
    const std::uint8_t index = open[nextOpen++];
    entryOf[i] = index;
    picture.palette[index * 3u] = LevelOf(c.r);
    picture.palette[index * 3u + 1] = LevelOf(c.g);
    picture.palette[index * 3u + 2] = LevelOf(c.b);
  }
  picture.pixels.resize(count);
  for (std::size_t p = 0; p < count; ++p) picture.pixels[p] = entryOf[remapped[p]];
  return picture;
}

}  // namespace authoring
