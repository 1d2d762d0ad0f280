// Display memory through the DAC: every pixel of frames of any size, whatever their width
// leaves over after the conversion's eight-pixel steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/common/frame.hpp"
#include "pc/chips/dac.hpp"
#include "support/dac_registers.hpp"
#include "support/test_machine.hpp"

namespace {

TEST(FrameConversionTest, EveryPixelShowsItsDacColourAtEveryFrameSize) {
  kiosk_test::PowerOnMachine();
  for (int i = 0; i < 256; ++i) {
    kiosk_test::SetDacRegister(i, static_cast<std::uint8_t>(i % 64),
                               static_cast<std::uint8_t>((i * 5 + 3) % 64),
                               static_cast<std::uint8_t>((255 - i) % 64));
  }
  const pc::dac::Registers& dac = pc::dac::Colours();
  for (int width = 1; width <= 19; ++width) {
    for (int height = 1; height <= 3; ++height) {
      std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
      for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint8_t>(i * 37 + width * 11 + height);
      }
      // One guard pixel past the end must stay untouched.
      std::vector<std::uint32_t> out(indices.size() + 1, 0xFEEDFACE);
      hosts::ConvertIndexed(indices.data(), width, height, out.data());
      for (std::size_t i = 0; i < indices.size(); ++i) {
        const int c = indices[i];
        ASSERT_EQ(out[i], hosts::DacColour(dac[c * 3], dac[c * 3 + 1], dac[c * 3 + 2]))
            << width << " x " << height << " frame, pixel " << i << ", colour index " << c;
      }
      ASSERT_EQ(out.back(), 0xFEEDFACEu) << width << " x " << height << ": written past the end";
    }
  }
}

TEST(FrameConversionTest, SixBitLevelsSpreadOverTheWholeByte) {
  EXPECT_EQ(hosts::DacColour(0, 0, 0), 0x000000u);
  EXPECT_EQ(hosts::DacColour(63, 63, 63), 0xFFFFFFu);
  EXPECT_EQ(hosts::DacColour(32, 16, 1), 0x824104u);
  // The adapter shows only the low six bits of what was written.
  EXPECT_EQ(hosts::DacColour(0x40 | 63, 0x80, 0xC0 | 1), 0xFF0004u);
}

}  // namespace
