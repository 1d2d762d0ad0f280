// A powered-on machine with the modules the presentation draws with brought up as the kiosk's
// start-up brings them up, in 640 x 480 with 256 colours, without running the main menu.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/headless/headless_host.hpp"
#include "support/event_log.hpp"

namespace presentation_test {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;

class PresentationTest : public ::testing::Test {
 protected:
  // The state of the kiosk after its SetUp, on a fresh machine.
  platform::HeadlessHost& Start(const platform::HeadlessOptions& options = {});
  void TearDown() override;

  static std::uint8_t Pixel(int x, int y);
  static void FillScreen(std::uint8_t colour);
  // Virtual milliseconds since power-on.
  static double NowMs();
  std::vector<kiosk_test::LoggedEvent> Events() const;

  platform::HeadlessHost* host_ = nullptr;
};

}  // namespace presentation_test
