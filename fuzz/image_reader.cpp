// kiosk-picture's reading of a photo: the byte parsers that judge a file before it is
// decoded (EXIF orientation, a JPEG's way to its end marker, each format's header) and the
// whole reader with its limits, through SDL2_image's decoders.
//
// Input: one byte of choices, then the file's bytes.
//   bits 0-3  the format whose header parser reads the bytes (taken modulo the formats)
//   bit 4     also read the file through the whole reader (decoders included)
//   bit 5     name the file .tga, which alone makes the reader take it as TGA
#include "authoring/image_reader.hpp"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "authoring/exif_orientation.hpp"
#include "authoring/image_header.hpp"
#include "authoring/jpeg_end.hpp"
#include "fuzz_machine.hpp"

// The decoders ask for impossible sizes on hostile headers and cope with a null pointer; as
// in a release build, the allocator says no instead of ending the run.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t choices = data[0];
  const std::span<const std::uint8_t> file(data + 1, size - 1);

  const int orientation = authoring::ExifOrientation(file);
  if (orientation < 1 || orientation > 8) std::abort();
  authoring::JpegReachesItsEnd(file);
  constexpr int kFormats = 10;
  const auto format = static_cast<authoring::ImageFormat>((choices & 15) % kFormats);
  authoring::ReadImageHeader(format, file);

  if ((choices & 0x10) != 0) {
    const char* name = (choices & 0x20) != 0 ? "input.tga" : "input.img";
    fuzz::WriteFile(name, file.data(), file.size());
    std::string error;
    const auto image = authoring::ReadImage((fuzz::MemoryFolder() / name).string(), error);
    if (image) {
      // What the converter goes on with: within the limits, and every pixel there.
      const std::uint64_t pixels = static_cast<std::uint64_t>(image->width) * image->height;
      if (image->width <= 0 || image->height <= 0 || pixels > authoring::kMaxPixels ||
          image->pixels.size() != pixels * image->channels) {
        std::abort();
      }
    } else if (error.empty()) {
      std::abort();  // a refusal always says why
    }
  }
  return 0;
}
