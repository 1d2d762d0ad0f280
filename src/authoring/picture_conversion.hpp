// A photo or drawing to a screen of the kiosk: read, fitted to 640 x 480, quantised around
// the screen's reserved entries, encoded as an 8-bit PCX.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "authoring/palette_quantiser.hpp"
#include "authoring/screen_fit.hpp"
#include "authoring/screen_reservation.hpp"

namespace authoring {

struct Conversion {
  std::string input;
  Fit fit = Fit::Cover;
  Reservation reservation;  // no indices: the picture takes every entry
  QuantiserSettings quantiser;
};

enum class ConversionFault {
  None,
  Input,      // the input cannot be read or decoded
  Quantiser,  // the quantiser failed
};

struct ConversionResult {
  ConversionFault fault = ConversionFault::None;
  std::string error;
  std::vector<std::uint8_t> screen;  // the fitted 640 x 480 RGB picture before quantising
  IndexedPicture picture;
};

ConversionResult Convert(const Conversion& conversion);

// The picture as a PCX file.
std::vector<std::uint8_t> EncodePicture(const IndexedPicture& picture);

}  // namespace authoring
