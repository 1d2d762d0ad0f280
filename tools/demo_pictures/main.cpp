// Makes the thirteen demo pictures: 640 x 480, 256 colours, each painted, reduced to the
// entries the presentation leaves free and written with our own PCX encoder.
// Usage: make_demo_pictures OUTPUT_DIR
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "canvas.hpp"
#include "demo_palette.hpp"
#include "kiosk/pictures/pcx_writer.hpp"
#include "quantizer.hpp"
#include "scenes.hpp"

namespace {

std::vector<std::uint8_t> MakePicture(const demo::Scene& scene) {
  demo::Canvas canvas;
  scene.paint(canvas);
  const std::vector<std::uint8_t> art = demo::ArtEntries();
  const demo::Reduced reduced = demo::Reduce(canvas, static_cast<int>(art.size()));

  std::array<demo::Level6, 256> colours{};
  for (const demo::FixedEntry& e : demo::FixedEntries()) colours[e.index] = e.colour;
  for (const demo::FixedEntry& e : scene.ownColours) colours[e.index] = e.colour;
  for (std::size_t i = 0; i < reduced.palette.size(); ++i) colours[art[i]] = reduced.palette[i];
  display::Palette palette{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    palette[i * 3] = colours[i].red;
    palette[i * 3 + 1] = colours[i].green;
    palette[i * 3 + 2] = colours[i].blue;
  }
  std::vector<std::uint8_t> pixels(reduced.pixels.size());
  for (std::size_t p = 0; p < pixels.size(); ++p) pixels[p] = art[reduced.pixels[p]];
  return pictures::EncodePcx(demo::kWidth, demo::kHeight, pixels, palette);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (const demo::Scene& scene : demo::Scenes()) {
    const std::vector<std::uint8_t> file = MakePicture(scene);
    // Written under a temporary name and renamed, so a reader never sees half a picture.
    const std::filesystem::path path = dir / scene.fileName;
    const std::filesystem::path part = dir / (std::string(scene.fileName) + ".part");
    std::ofstream out(part, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", part.c_str());
      return 1;
    }
    std::filesystem::rename(part, path);
  }
  return 0;
}
