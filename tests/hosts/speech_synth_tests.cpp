// libespeak-ng's Korean voice, as the guide runs it: speech of a plausible length for each
// line, not silence.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "hosts/speech/speech_synth.hpp"

namespace {

TEST(SpeechSynthTest, AKoreanLineBecomesSpeechOfAPlausibleLength) {
  if (!hosts::speech::BuiltIn()) GTEST_SKIP() << "built without libespeak-ng";
  const std::string locale = std::setlocale(LC_CTYPE, nullptr);
  std::string error;
  const std::unique_ptr<hosts::speech::Synth> synth = hosts::speech::Synth::Open(error);
  ASSERT_NE(synth, nullptr) << error;
  // The process's own locale is kept (it decides how SDL names the window to X).
  EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), locale);
  const struct {
    const char* text;
    int syllables;
  } lines[] = {{"누리샘", 3},
               {"학술동아리 누리샘 알림 시스템", 12},
               {"원하시는 번호의 키를 눌러만 주세요!", 15}};
  std::atomic<bool> cancel{false};
  for (const auto& line : lines) {
    const std::vector<std::int16_t> samples = synth->Say(line.text, 175, cancel);
    const double seconds = static_cast<double>(samples.size()) / synth->SampleRate();
    // Between 80 and 300 ms a syllable, as Korean is spoken at any usual speed.
    EXPECT_GT(seconds, 0.08 * line.syllables) << line.text;
    EXPECT_LT(seconds, 0.30 * line.syllables + 0.3) << line.text;
    long loud = 0;
    for (const std::int16_t s : samples) loud += std::abs(s) > 1000 ? 1 : 0;
    EXPECT_GT(static_cast<double>(loud), 0.15 * static_cast<double>(samples.size())) << line.text;
  }
  // Slower is longer.
  const double normal = static_cast<double>(synth->Say(lines[1].text, 175, cancel).size());
  const double slow = static_cast<double>(synth->Say(lines[1].text, 110, cancel).size());
  EXPECT_GT(slow, normal * 1.3);
}

}  // namespace
