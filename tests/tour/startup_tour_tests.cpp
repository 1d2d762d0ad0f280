// kiosk-tour as a user runs it: the start-up and the end of the program, seen in its log.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_machine.hpp"

namespace {

struct TourRun {
  // The program's exit status, or -1 when the command did not exit normally.
  int status;
  std::vector<std::string> log;
};

TourRun Tour(const std::string& name, const std::string& arguments) {
  const std::string dir = kiosk_test::TestOutputDir() + "/tour-" + name;
  // A log left by an earlier run would otherwise be read as this one's if the program wrote none.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string log = dir + "/events.jsonl";
  const std::string command = std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk-tour --dir " + dir +
                              " --log " + log + " " + arguments + " 2>" + dir + "/stderr";
  // The result is a wait status and not the exit code itself, so it has to be unpacked before a
  // test can compare it with 0 or 124.
  const int raw = std::system(command.c_str());
  TourRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}};
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) run.log.push_back(line);
  return run;
}

// Compares raw text, so a needle must spell the fields as the log writes them: in the same order
// and without spaces.
std::vector<std::string> Matching(const TourRun& run, const std::string& needle) {
  std::vector<std::string> lines;
  for (const std::string& line : run.log) {
    if (line.find(needle) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

TEST(StartupTourTest, EscSelectsTheGraphicsModeAtSetUpAndTextModeAtTheEnd) {
  const TourRun run = Tour("esc", "Esc");
  EXPECT_EQ(run.status, 0);
  const auto modes = Matching(run, "\"event\":\"mode\"");
  // One change at set-up and one at the end; the order of the two is checked by their indices.
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_NE(modes[0].find("\"index\":4"), std::string::npos) << modes[0];
  EXPECT_NE(modes[1].find("\"index\":0"), std::string::npos) << modes[1];
  ASSERT_FALSE(run.log.empty());
  EXPECT_NE(run.log.back().find("\"event\":\"exit\",\"status\":0"), std::string::npos)
      << run.log.back();
  // 27 is the character code of Esc. One match shows that the key was read once.
  EXPECT_EQ(Matching(run, "\"event\":\"key-read\",\"code\":27").size(), 1u);
}

TEST(StartupTourTest, WithoutVesaNoGraphicsModeIsSetAndEscStillEnds) {
  const TourRun run = Tour("no-vesa", "--no-vesa Esc");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Matching(run, "\"event\":\"mode\"").empty());
  EXPECT_TRUE(Matching(run, "\"event\":\"bios-mode\"").empty());
  // The key still has to reach the program when there is no picture on the display.
  EXPECT_EQ(Matching(run, "\"event\":\"key-read\",\"code\":27").size(), 1u);
}

TEST(StartupTourTest, ARunPastItsLimitEndsWithStatus124) {
  // No key is given, so only the limit can end this run.
  const TourRun run = Tour("limit", "--limit 30");
  EXPECT_EQ(run.status, 124);
  EXPECT_EQ(Matching(run, "\"event\":\"limit\"").size(), 1u);
}

}  // namespace
