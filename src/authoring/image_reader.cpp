#include "authoring/image_reader.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "authoring/exif_orientation.hpp"
#include "authoring/jpeg_end.hpp"

namespace authoring {

namespace {

std::vector<std::uint8_t> WholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::optional<RgbaImage> ReadImage(const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> file = WholeFile(path);
  if (!JpegReachesItsEnd(file)) {
    error = "the JPEG file ends before its image does (cut short?)";
    return std::nullopt;
  }
  SDL_Surface* loaded = IMG_Load(path.c_str());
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
  return Orient(std::move(image), ExifOrientation(file));
}

}  // namespace authoring
