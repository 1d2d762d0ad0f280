/*
 * Runs reading, fitting and quantising in turn and stops at the first step that yields nothing,
 * leaving its fault and error text in the result; encoding is a separate call.
 */
#include "authoring/picture_conversion.hpp"

#include "kiosk/pictures/pcx_writer.hpp"

namespace authoring {

ConversionResult Convert(const Conversion& conversion) {
  ConversionResult result;
  std::optional<SourceImage> image = ReadImage(conversion.input, result.error);
  if (!image) {
    result.fault = ConversionFault::Input;
    return result;
  }
  // Stored before quantising, so it stays filled when the quantiser fails.
  result.screen = FitToScreen(*image, conversion.fit);
  std::optional<IndexedPicture> picture =
      Quantise(result.screen, kScreenWidth, kScreenHeight, conversion.reservation,
               conversion.quantiser, result.error);
  if (!picture) {
    result.fault = ConversionFault::Quantiser;
    return result;
  }
  result.picture = std::move(*picture);
  return result;
}

std::vector<std::uint8_t> EncodePicture(const IndexedPicture& picture) {
  return pictures::EncodePcx(picture.width, picture.height, picture.pixels, picture.palette);
}

}  // namespace authoring
