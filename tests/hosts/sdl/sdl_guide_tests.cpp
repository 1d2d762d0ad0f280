// The audio guide on the SDL host in this process, with a real libespeak-ng: a text line
// shown becomes Korean speech in the speaker's stream, as SDL's disk audio driver records it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "events/events.hpp"
#include "hosts/sdl/sdl_host.hpp"
#include "hosts/sdl/sdl_speaker.hpp"
#include "hosts/sdl/speaker_recording.hpp"
#include "hosts/sdl/x_session.hpp"
#include "hosts/speech/speech_synth.hpp"
#include "pc/board.hpp"
#include "pc/dos/console.hpp"
#include "pc/publish.hpp"
#include "support/test_machine.hpp"

namespace {

TEST(SdlGuideTest, AShownLineIsSpokenInKoreanOfAPlausibleLength) {
  if (!hosts::speech::BuiltIn()) GTEST_SKIP() << "built without libespeak-ng";
  const std::string missing = host_test::MissingXTool();
  if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
  host_test::XServer x(800, 600);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  const std::string recording = kiosk_test::TestOutputDir() + "/guide-speech.raw";
  ::setenv("DISPLAY", x.Display().c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "0", 1);
  hosts::SdlHostOptions options;
  options.guideTexts = hosts::GuideTexts{{"학술동아리 누리샘 알림 시스템"}, "", "", ""};
  options.guideOn = true;
  // Declared outside the block so that a failed Open is reported only after the environment and
  // the machine are restored; an ASSERT inside would return before that.
  bool opened = false;
  {
    // The host lives only in this block: its end closes the sound device, and the recording is
    // complete before it is read below.
    hosts::SdlHost host(options);
    opened = host.Open();
    if (opened) {
      pc::PowerOn(host);
      // The boot, then the device's idle second: the recording starts again with the speech.
      pc::console::Delay(2500);
      EXPECT_FALSE(hosts::sdl::SpeakerDeviceOpen()) << "open while nothing sounds";
      pc::Publish(events::ScreenShown{"MainMenu", "SEA.PCX"});
      pc::Publish(events::TextLineDrawn{0, 15, 80, 0, 0, 41, 0, {}, {}});
      // Eight emulated seconds in all, enough for the longest speech accepted below, 3.9 s, and
      // for the device to close after it.
      for (int ms = 0; ms < 8000; ms += 100) pc::console::Delay(100);
      EXPECT_FALSE(hosts::sdl::SpeakerDeviceOpen()) << "open a second after the speech";
    }
  }
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_DISKAUDIODELAY");
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The machine was last powered on with the host that has just been destroyed, so it gets another
  // one before later tests use it.
  kiosk_test::PowerOnMachine();
  ASSERT_TRUE(opened);

  const std::vector<std::int16_t> samples = host_test::RecordedSamples(recording);
  // first starts at the end and last at 0, so a recording that is empty or has no loud sample
  // leaves first at or above last and fails the ASSERT below.
  std::size_t first = samples.size(), last = 0, loud = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Quiet samples are passed over, so silence before and after the speech does not count towards
    // its length.
    if (std::abs(samples[i]) <= 1000) continue;
    first = std::min(first, i);
    last = i;
    ++loud;
  }
  ASSERT_LT(first, last) << "no speech in " << samples.size() << " samples";
  const double seconds = static_cast<double>(last - first) / hosts::sdl::kSpeakerRate;
  RecordProperty("speech_seconds", std::to_string(seconds));
  // 12 syllables, 80 to 300 ms each.
  EXPECT_GT(seconds, 0.08 * 12);
  // The length must lie between 0.96 s and 3.9 s, measured from the first loud sample to the last.
  EXPECT_LT(seconds, 0.30 * 12 + 0.3);
  // Two clicks far apart could give a plausible length too, so more than 15 % of the samples
  // between them must be loud. The share is low because a speech wave keeps passing through zero
  // and has pauses.
  EXPECT_GT(static_cast<double>(loud), 0.15 * static_cast<double>(last - first));
}

}  // namespace
