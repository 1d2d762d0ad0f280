#include "authoring/image_reader.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include "authoring/exif_orientation.hpp"
#include "authoring/jpeg_end.hpp"

namespace authoring {

namespace {

std::optional<std::vector<std::uint8_t>> WholeFile(const std::string& path) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// A palette image whose entries carry their own opacity (a PNG with a tRNS chunk).
bool PaletteHasAlpha(const SDL_Surface* surface) {
  const SDL_Palette* palette = surface->format->palette;
  if (palette == nullptr) return false;
  for (int i = 0; i < palette->ncolors; ++i) {
    if (palette->colors[i].a != SDL_ALPHA_OPAQUE) return true;
  }
  return false;
}

// The name's extension, which SDL2_image needs only for formats without a signature (TGA).
std::string Extension(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  return ext.empty() ? ext : ext.substr(1);
}

}  // namespace

std::optional<SourceImage> ReadImage(const std::string& path, std::string& error) {
  // Read once: the checks below and the decoder see the same bytes.
  const std::optional<std::vector<std::uint8_t>> file = WholeFile(path);
  if (!file) {
    error = "no such file, or it cannot be read";
    return std::nullopt;
  }
  if (!JpegReachesItsEnd(*file)) {
    error = "the JPEG file ends before its image does (cut short?)";
    return std::nullopt;
  }
  if (file->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "the file is larger than the reader takes (2 GiB)";
    return std::nullopt;
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
  if (bytes == nullptr) {
    error = SDL_GetError();
    return std::nullopt;
  }
  SDL_Surface* loaded = IMG_LoadTyped_RW(bytes, 1, Extension(path).c_str());
  if (loaded == nullptr) {
    error = IMG_GetError();
    return std::nullopt;
  }
  // An image without transparency stays RGB: a quarter less to copy and to resize (a JPEG
  // comes as RGB and is not converted at all).
  const bool transparent = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) ||
                           SDL_HasColorKey(loaded) == SDL_TRUE || PaletteHasAlpha(loaded);
  const Uint32 format = transparent ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  SDL_Surface* pixels = loaded;
  if (loaded->format->format != format) {
    pixels = SDL_ConvertSurfaceFormat(loaded, format, 0);
    SDL_FreeSurface(loaded);
    if (pixels == nullptr) {
      error = SDL_GetError();
      return std::nullopt;
    }
  }
  SourceImage image;
  image.width = pixels->w;
  image.height = pixels->h;
  image.channels = transparent ? 4 : 3;
  const std::size_t row = static_cast<std::size_t>(image.width) * image.channels;
  image.pixels.resize(row * image.height);
  SDL_LockSurface(pixels);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(&image.pixels[y * row],
                static_cast<const std::uint8_t*>(pixels->pixels) +
                    static_cast<std::size_t>(y) * pixels->pitch,
                row);
  }
  SDL_UnlockSurface(pixels);
  SDL_FreeSurface(pixels);
  if (image.width <= 0 || image.height <= 0) {
    error = "the image has no pixels";
    return std::nullopt;
  }
  return Orient(std::move(image), ExifOrientation(*file));
}

}  // namespace authoring
