// A powered-on machine with the modules the presentation draws with brought up as the kiosk's
// start-up brings them up, in 640 x 480 with 256 colours, without running the main menu.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "support/recorded_events.hpp"

namespace presentation_test {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;

class PresentationTest : public ::testing::Test {
 protected:
  // The state of the kiosk after its SetUp, on a fresh machine.
  hosts::HeadlessHost& Start(const hosts::HeadlessOptions& options = {});
  void TearDown() override;

  // The whole kiosk, as the program runs it, on a fresh machine typing script; it must end
  // with Esc. Pictures come from dir (an empty folder when not given).
  std::vector<kiosk_test::TimedEvent> RunKioskWith(std::vector<std::string> script,
                                                   std::string dir = "");
  // Called for every event of the run, as it happens.
  std::function<void(const events::Event& event)> watch;

  // The 640 x 480 bytes of display memory.
  static std::vector<std::uint8_t> ScreenBytes();
  static std::string EmptyDir();

  static std::uint8_t Pixel(int x, int y);
  static void FillScreen(std::uint8_t colour);
  // Virtual milliseconds since power-on.
  static double NowMs();
  const std::vector<kiosk_test::TimedEvent>& Events() const;

  hosts::HeadlessHost* host_ = nullptr;
};

}  // namespace presentation_test
