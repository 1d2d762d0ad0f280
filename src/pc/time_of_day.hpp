// A time of day as DOS gives it (INT 21h function 2Ch) and as a host starts the clock at.
#pragma once

#include <cstdint>

namespace pc {

struct TimeOfDay {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::uint8_t hundredths = 0;
};

}  // namespace pc
