#include "authoring/image_reader.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "authoring/exif_orientation.hpp"
#include "authoring/image_header.hpp"

namespace authoring {

namespace {

// The whole file, read only when it is a regular file of at most kMaxFileBytes (judged
// before a byte is read, so that a huge or sparse file costs nothing; opened without waiting,
// so that a FIFO does not hang the reader).
std::optional<std::vector<std::uint8_t>> WholeFile(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (fd >= 0) ::close(fd);
    error = "no such file, or it cannot be read";
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(status.st_size) > kMaxFileBytes) {
    ::close(fd);
    error = "the file is larger than the reader takes (" + std::to_string(kMaxFileBytes >> 20) +
            " MiB)";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (done != bytes.size()) {
    error = "the file cannot be read whole";
    return std::nullopt;
  }
  if (bytes.empty()) {
    error = "the file is empty";
    return std::nullopt;
  }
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

bool IsTgaName(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".tga";
}

// SDL2_image's own test of each format it knows, in the order it tries them; the reader
// decodes with the loader of the format named here, so that the header it judged is the
// one decoded. Formats without a loader here are named only to be refused.
struct KnownFormat {
  const char* name;
  int (*is)(SDL_RWops*);
  std::optional<ImageFormat> format;
  SDL_Surface* (*load)(SDL_RWops*);
};
const KnownFormat kKnownFormats[] = {
    {"AVIF", IMG_isAVIF, std::nullopt, nullptr},
    {"CUR", IMG_isCUR, std::nullopt, nullptr},
    {"ICO", IMG_isICO, std::nullopt, nullptr},
    {"BMP", IMG_isBMP, ImageFormat::Bmp, IMG_LoadBMP_RW},
    {"GIF", IMG_isGIF, ImageFormat::Gif, IMG_LoadGIF_RW},
    {"JPEG", IMG_isJPG, ImageFormat::Jpeg, IMG_LoadJPG_RW},
    {"JPEG XL", IMG_isJXL, std::nullopt, nullptr},
    {"LBM", IMG_isLBM, std::nullopt, nullptr},
    {"PCX", IMG_isPCX, ImageFormat::Pcx, IMG_LoadPCX_RW},
    {"PNG", IMG_isPNG, ImageFormat::Png, IMG_LoadPNG_RW},
    {"PNM", IMG_isPNM, ImageFormat::Pnm, IMG_LoadPNM_RW},
    {"SVG", IMG_isSVG, std::nullopt, nullptr},
    {"TIFF", IMG_isTIF, ImageFormat::Tiff, IMG_LoadTIF_RW},
    {"XCF", IMG_isXCF, std::nullopt, nullptr},
    {"XPM", IMG_isXPM, std::nullopt, nullptr},
    {"XV", IMG_isXV, std::nullopt, nullptr},
    {"WebP", IMG_isWEBP, ImageFormat::WebP, IMG_LoadWEBP_RW},
    {"QOI", IMG_isQOI, ImageFormat::Qoi, IMG_LoadQOI_RW},
};
const KnownFormat kTga = {"TGA", nullptr, ImageFormat::Tga, IMG_LoadTGA_RW};

struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;
struct CloseRw {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

}  // namespace

std::optional<SourceImage> ReadImage(const std::string& path, std::string& error) {
  // Read once: the checks below and the decoder see the same bytes.
  const std::optional<std::vector<std::uint8_t>> file = WholeFile(path, error);
  if (!file) return std::nullopt;
  const std::unique_ptr<SDL_RWops, CloseRw> bytes(
      SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())));
  if (!bytes) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // A TGA has no signature: its name tells, as it does for SDL2_image.
  const KnownFormat* known = IsTgaName(path) ? &kTga : nullptr;
  for (const KnownFormat& candidate : kKnownFormats) {
    if (known == nullptr && candidate.is(bytes.get()) != 0) known = &candidate;
  }
  if (known == nullptr) {
    error = "not a picture in a format the reader knows";
    return std::nullopt;
  }
  if (!known->format) {
    error = std::string(known->name) +
            " files are not read; the reader takes PNG, JPEG, GIF, BMP, TGA, TIFF, WebP, PCX, "
            "PNM and QOI";
    return std::nullopt;
  }
  const std::optional<ImageHeader> header = ReadImageHeader(*known->format, *file);
  if (!header) {
    error = std::string("the ") + known->name +
            " file is damaged (in its header or its blocks) or cut short";
    return std::nullopt;
  }
  if (header->width == 0 || header->height == 0) {
    error = "the image has no pixels";
    return std::nullopt;
  }
  if (header->width * header->height > kMaxPixels || header->width > kMaxSide ||
      header->height > kMaxSide) {
    error = "the image is " + std::to_string(header->width) + " x " +
            std::to_string(header->height) + " pixels, more than the reader takes (" +
            std::to_string(kMaxPixels / 1'000'000) + " million, " + std::to_string(kMaxSide) +
            " a side)";
    return std::nullopt;
  }
  if (!header->whole) {
    error = std::string("the ") + known->name + " file ends before its image does (cut short?)";
    return std::nullopt;
  }
  if (header->cmyk) {
    error = "a CMYK JPEG, whose colours the reader cannot convert; save it as RGB";
    return std::nullopt;
  }
  SDL_ClearError();
  Surface loaded(known->load(bytes.get()));
  if (!loaded) {
    // Some decoders (TIFF's) refuse a file without a word.
    error = *IMG_GetError() != 0 ? std::string(IMG_GetError())
                                 : std::string("the ") + known->name + " file cannot be decoded";
    return std::nullopt;
  }
  if (loaded->w <= 0 || loaded->h <= 0) {
    error = "the image has no pixels";
    return std::nullopt;
  }
  // An image without transparency stays RGB: a quarter less to copy and to resize (a JPEG
  // comes as RGB and is not converted at all).
  const bool transparent = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) ||
                           SDL_HasColorKey(loaded.get()) == SDL_TRUE ||
                           PaletteHasAlpha(loaded.get());
  const Uint32 format = transparent ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  Surface pixels = std::move(loaded);
  if (pixels->format->format != format) {
    pixels.reset(SDL_ConvertSurfaceFormat(pixels.get(), format, 0));
    if (!pixels) {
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
  SDL_LockSurface(pixels.get());
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.pixels.data() + y * row,
                static_cast<const std::uint8_t*>(pixels->pixels) +
                    static_cast<std::size_t>(y) * pixels->pitch,
                row);
  }
  SDL_UnlockSurface(pixels.get());
  return Orient(std::move(image), ExifOrientation(*file));
}

}  // namespace authoring
