// kiosk-tour's command line: numbers of seconds past what the virtual clock holds are refused
// with a line saying what is wanted, and the largest it takes still converts exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tour_options.hpp"

namespace {

struct SecondsCase {
  std::vector<std::string> arguments;
  bool accepted;
  const char* says;  // on standard error when refused
};

TEST(TourOptionsTest, SecondsPastTheClocksRangeAreRefused) {
  const SecondsCase cases[] = {
      {{"wait=1e10", "Esc"}, false, "'wait=1e10' wants seconds from 0 to 100000000"},
      {{"wait=inf", "Esc"}, false, "wants seconds from 0 to"},
      {{"wait=nan", "Esc"}, false, "wants seconds from 0 to"},
      {{"wait=-1", "Esc"}, false, "wants seconds from 0 to"},
      {{"--limit", "1e10"}, false, "--limit wants seconds from 0 to 100000000, not '1e10'"},
      {{"--limit", "nan"}, false, "--limit wants seconds"},
      {{"--shots", "s", "--every", "1e10"}, false, "--every wants seconds above 0, at most"},
      {{"--shots", "s", "--every", "inf"}, false, "--every wants seconds above 0"},
      {{"wait=100000000", "Esc"}, true, ""},
      {{"--limit", "1e8"}, true, ""},
      {{"--shots", "s", "--every", "1e8"}, true, ""},
      {{"wait=0", "--limit", "0"}, true, ""},
  };
  for (const SecondsCase& c : cases) {
    const std::string joined = c.arguments[0] + " " + c.arguments[1];
    testing::internal::CaptureStderr();
    const auto options = tour::ParseOptions(c.arguments);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(options.has_value(), c.accepted) << joined << ": " << err;
    if (!c.accepted) {
      EXPECT_NE(err.find(c.says), std::string::npos) << joined << ": " << err;
    }
  }
}

TEST(TourOptionsTest, TheLongestAcceptedLimitIsKeptAsGiven) {
  const auto options = tour::ParseOptions({"--limit", "1e8"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->host.limitSeconds, 1e8);
}

}  // namespace

// --help is answered by the program, not by the parser ending the process, so that the
// fuzzer and the tests can parse any command line; what comes after it is not looked at.
TEST(TourOptionsTest, HelpIsAnsweredWhateverFollowsIt) {
  const auto options = tour::ParseOptions({"--help", "--every", "9e8a=20"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->help);
  EXPECT_FALSE(tour::ParseOptions({"--every", "9e8"}));
}
