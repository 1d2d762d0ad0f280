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

// The name's extension, which SDL2_image needs only for formats without a signature (TGA).
std::string Extension(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  return ext.empty() ? ext : ext.substr(1);
}

}  // namespace

std::optional<RgbaImage> ReadImage(const std::string& path, std::string& error) {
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
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    error = SDL_GetError();
    return std::nullopt;
  }
  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(
        &image.rgba[static_cast<std::size_t>(y) * image.width * 4],
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
        static_cast<std::size_t>(image.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  if (image.width <= 0 || image.height <= 0) {
    error = "the image has no pixels";
    return std::nullopt;
  }
  return Orient(std::move(image), ExifOrientation(*file));
}

}  // namespace authoring
