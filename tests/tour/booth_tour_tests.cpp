// The booth's own texts file on the built kiosk-tour: the exported built-in texts give the
// same screens and the same log but for the read itself; an edited file shows its words and
// its tree; a faulty one is refused as a whole, and --check names each fault.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "kiosk/presentation/booth.hpp"
#include "tour/tour_run.hpp"

namespace {

namespace fs = std::filesystem;
using kiosk_test::All;
using tour_test::TourRun;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Program(const std::string& name) {
  return std::string(KIOSK_BINARY_DIR) + "/src/app/" + name;
}

// A copy of the demo pictures with the built-in texts exported beside them.
std::string ExportedFolder(const std::string& name) {
  const std::string dir = tour_test::CopyOfDemo(name);
  const std::string command = "'" + Program("kiosk-text") + "' --export '" + dir + "' >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return dir;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> WithoutTimes(const std::vector<std::string>& lines) {
  static const std::regex time("^\\{\"t\":[0-9]+,");
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.find("\"event\":\"texts\"") == std::string::npos) {
      out.push_back(std::regex_replace(line, time, "{"));
    }
  }
  return out;
}

const std::string kTour = "Ctrl+Alt+Del wait=3 ";

// Reading the file takes the period disk about ten milliseconds, so the log's times move by
// that much; everything else, every event and every pixel of every screenshot, is the same.
TEST(BoothTourTest, TheExportedTextsGiveTheSameScreensAndEventsAsTheBuiltInOnes) {
  const std::string dir = ExportedFolder("booth-exported");
  const TourRun built =
      tour_test::Tour("booth-built-in", tour_test::DemoDir(), kTour + tour_test::WholeTreeKeys());
  const TourRun file = tour_test::Tour("booth-file", dir, kTour + tour_test::WholeTreeKeys());
  ASSERT_EQ(built.status, 0);
  ASSERT_EQ(file.status, 0) << Slurp(file.dir + "/stderr");
  const auto read = All<events::TextsRead>(file.events);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].e, (events::TextsRead{"BOOTH.TXT", {}, 13, 79}));
  EXPECT_TRUE(All<events::TextsRead>(built.events).empty());
  EXPECT_EQ(WithoutTimes(file.lines), WithoutTimes(built.lines));
  const auto shots = tour_test::FilesIn(built.dir + "/shots");
  ASSERT_EQ(shots.size(), 30u);  // 29 screens and the contact sheet
  EXPECT_EQ(tour_test::FilesIn(file.dir + "/shots"), shots);
  for (const std::string& shot : shots) {
    EXPECT_EQ(Slurp(file.dir + "/shots/" + shot), Slurp(built.dir + "/shots/" + shot)) << shot;
  }
}

// A roster line rewritten and a fourth main menu item that opens a page of its own.
TEST(BoothTourTest, AnEditedFileShowsItsWordsAndItsTree) {
  const std::string dir = ExportedFolder("booth-edited");
  std::string text = Slurp(dir + "/BOOTH.TXT");
  text = Replaced(text, "\"김민준    누리샘 1기 (92학번)  전 회장",
                  "\"홍길동    누리샘 1기 (92학번)  전 회장");
  text =
      Replaced(text, "line = 20 20 10 1 0 0",
               "item 4 VisitorsPage = 20 12 15 1 0 0 \"(4)    방명록   \"\nline = 20 20 10 1 0 0");
  text +=
      "\n[VisitorsPage]\npicture = Logo.PCX\nline = 9 4 0 60 20 150 \"Thank you, 고맙습니다!\"\n";
  Spit(dir + "/BOOTH.TXT", text);
  const TourRun run = tour_test::Tour("booth-edited", dir, "2 1 Space 4 Space Esc");
  ASSERT_EQ(run.status, 0) << Slurp(run.dir + "/stderr");
  std::vector<std::string> screens;
  for (const auto& e : All<events::ScreenShown>(run.events)) screens.push_back(e->name);
  EXPECT_EQ(screens, (std::vector<std::string>{"MainMenu", "MembersMenu", "GroupPage1", "MainMenu",
                                               "VisitorsPage", "MainMenu"}));
  // The new item stands on a panel as wide as its 16 bytes.
  const auto menus = All<events::TextLineDrawn>(run.events);
  EXPECT_NE(std::find_if(menus.begin(), menus.end(),
                         [](const auto& line) { return line->y == 12 * 19 && line->bytes == 16; }),
            menus.end());
  // The edited line: same length, so the same panel; its pixels differ inside it only.
  const auto base = tour_test::Tour("booth-edited-base", tour_test::DemoDir(), "2 1 Space Esc");
  const auto ours = tour_test::ReadPng(run.dir + "/shots/003-GroupPage1.png");
  const auto theirs = tour_test::ReadPng(base.dir + "/shots/003-GroupPage1.png");
  ASSERT_TRUE(ours && theirs);
  const int x1 = 14 * 8, y1 = 6 * 19, x2 = x1 + 53 * 8, y2 = y1 + 38;
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool differs = ours->At(x, y) != theirs->At(x, y);
      const bool in = x >= x1 && x <= x2 && y >= y1 && y <= y2;
      (in ? inside : outside) += differs ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
}

// The guide reads the words the file gives, its prompts included, not the built-in ones.
TEST(BoothTourTest, TheGuideSpeaksTheFilesWords) {
  const std::string dir = ExportedFolder("booth-spoken");
  std::string text = Slurp(dir + "/BOOTH.TXT");
  text = Replaced(text, "\"김민준    누리샘 1기 (92학번)  전 회장",
                  "\"홍길동    누리샘 1기 (92학번)  전 회장");
  Spit(dir + "/BOOTH.TXT", text);
  const TourRun run =
      tour_test::Tour("booth-spoken", dir, "--guide wait=30 2 wait=30 1 wait=60 Esc");
  ASSERT_EQ(run.status, 0) << Slurp(run.dir + "/stderr");
  bool edited = false;
  for (const auto& spoken : All<events::Spoken>(run.events)) {
    EXPECT_EQ(spoken->text.find("김민준"), std::string::npos) << spoken->text;
    edited = edited || spoken->text.find("홍길동") != std::string::npos;
  }
  EXPECT_TRUE(edited);
}

const std::string kFaultyLine = "line = 20 20 10 1 0 0 \"즐거운 𝄞 추억\"";

std::string FaultyFolder(const std::string& name) {
  const std::string dir = ExportedFolder(name);
  Spit(dir + "/BOOTH.TXT",
       Replaced(Slurp(dir + "/BOOTH.TXT"),
                "line = 20 20 10 1 0 0 \"즐거운 추억을 하나씩 집어가십시오~    \"", kFaultyLine));
  return dir;
}

TEST(BoothTourTest, AFaultyFileIsRefusedAsAWholeAndTheBuiltInTextsShown) {
  const std::string dir = FaultyFolder("booth-faulty");
  const TourRun run = tour_test::Tour("booth-faulty", dir, "1 1 Space Esc");
  ASSERT_EQ(run.status, 0);
  const std::string err = Slurp(run.dir + "/stderr");
  EXPECT_NE(err.find("BOOTH.TXT:30:28: '𝄞' has no glyph: remove it"), std::string::npos) << err;
  EXPECT_NE(err.find("BOOTH.TXT is refused"), std::string::npos) << err;
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines[0].substr(run.lines[0].find(",\"event\"")),
            ",\"event\":\"texts\",\"file\":\"BOOTH.TXT\",\"used\":0,\"faults\":1,\"first\":"
            "\"BOOTH.TXT:30:28: '𝄞' has no glyph: remove it\"}");
  // The built-in main menu's closing line, 38 bytes at row 20, where the file had put 16.
  const auto lines = All<events::TextLineDrawn>(run.events);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const auto& line) { return line->y == 20 * 19 && line->bytes == 38; }),
            lines.end());
}

// A file larger than any texts file is refused by its size, unread, by the kiosk and by the
// check alike.
TEST(BoothTourTest, AFileTooLargeIsRefusedByItsSize) {
  const std::string dir = ExportedFolder("booth-too-large");
  Spit(dir + "/BOOTH.TXT", Slurp(dir + "/BOOTH.TXT") + std::string(300'000, '#'));
  const std::string size = std::to_string(fs::file_size(dir + "/BOOTH.TXT"));
  const std::string says = "BOOTH.TXT:1:1: is " + size + " bytes; a texts file holds at most";
  const TourRun run = tour_test::Tour("booth-too-large", dir, "Esc");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(Slurp(run.dir + "/stderr").find(says), std::string::npos);
  const TourRun check = tour_test::Tour("booth-too-large-check", dir, "--check");
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("error: " + says), std::string::npos) << check.out;
}

TEST(BoothTourTest, CheckNamesEachFaultOfTheFileWithItsPlace) {
  const std::string dir = FaultyFolder("booth-check-faulty");
  const TourRun run = tour_test::Tour("booth-check-faulty", dir, "--check");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("error: BOOTH.TXT:30:28: '𝄞' has no glyph: remove it"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("error: BOOTH.TXT is refused as a whole"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("did not reach"), std::string::npos) << run.out;
}

// The check visits the file's own tree and judges its pictures: a page whose picture is not
// in the folder is named.
TEST(BoothTourTest, CheckVisitsTheFilesTreeAndItsPictures) {
  const std::string dir = ExportedFolder("booth-check-tree");
  std::string text = Slurp(dir + "/BOOTH.TXT");
  text = Replaced(text, "line = 20 20 10 1 0 0",
                  "item 4 VisitorsPage = 20 12 15 1 0 0 \"(4) 방명록\"\nline = 20 20 10 1 0 0");
  text += "\n[VisitorsPage]\npicture = GUESTS.PCX\nline = 9 4 0 60 20 150 \"고맙습니다!\"\n";
  Spit(dir + "/BOOTH.TXT", text);
  const TourRun run = tour_test::Tour("booth-check-tree", dir, "--check");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("error: GUESTS.PCX (VisitorsPage) cannot be opened"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("did not reach"), std::string::npos) << run.out;
  std::set<std::string> screens;
  for (const auto& e : All<events::ScreenShown>(run.events)) screens.insert(e->name);
  EXPECT_EQ(screens.size(), 14u);
}

// The legibility check judges the file's own lines: black on black is named by its number.
TEST(BoothTourTest, CheckJudgesTheColoursOfTheFilesLines) {
  const std::string dir = ExportedFolder("booth-check-colours");
  Spit(dir + "/BOOTH.TXT",
       Replaced(Slurp(dir + "/BOOTH.TXT"), "line = 14 14 0 150 20 150", "line = 14 14 0 0 20 150"));
  const TourRun run = tour_test::Tour("booth-check-colours", dir, "--check");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("error: GroupPage1: text line 34 is colour 0 on colour 0, the same"),
            std::string::npos)
      << run.out;
}

TEST(BoothTourTest, ExportWritesNoFileOverAnExhibitorsOwn) {
  const std::string dir = ExportedFolder("booth-export-twice");
  fs::rename(dir + "/BOOTH.TXT", dir + "/booth.txt");
  Spit(dir + "/booth.txt", "# mine\n");
  const std::string command =
      "'" + Program("kiosk-text") + "' --export '" + dir + "' 2>'" + dir + "/../export-twice.err'";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 73);
  EXPECT_EQ(Slurp(dir + "/booth.txt"), "# mine\n");
  EXPECT_FALSE(fs::exists(dir + "/BOOTH.TXT"));
}

}  // namespace
