// The kiosk with a booth's own texts file: it reads the file at start, runs the file's tree
// (a menu inside a menu included) and tells its hosts the file's words; without a file, or
// with a faulty one, the built-in texts and their words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/booth_loading.hpp"
#include "kiosk/presentation/presentation_fixture.hpp"
#include "support/test_machine.hpp"

namespace {

using kiosk_test::All;
using presentation_test::PresentationTest;

// Runs the whole kiosk on scripted keys and checks the events it reports. A test that wants a
// texts file names it with SetBoothFile before the run and, where the file should exist, passes
// RunKioskWith a folder holding it. TextsRead then reports how the reading went, while screen,
// line and prompt events show which tree ran. The chosen file and tree outlast a run, so the
// fixture's destructor puts both back for the next test.
constexpr const char* kNested =
    "menu prompt = \"골라 주세요\"\n"
    "page prompt = \"Press a key\"\n"
    "notice = \"안 돼요!\"\n"
    "[Start]\n"
    "picture = SEA.PCX\n"
    "item 1 Inner = 20 6 15 1 0 0 \"(1) 안쪽 메뉴\"\n"
    "[Inner]\n"
    "picture = Sea2.PCX\n"
    "line = 20 2 0 30 0 0 \"안쪽\"\n"
    "item 3 Last = 20 8 0 30 0 0 \"(3) 마지막\"\n"
    "[Last]\n"
    "picture = Logo.PCX\n"
    "line = 9 2 0 60 0 0 \"끝입니다\"\n";

// A reset in TearDown would undo a test's SetBoothFile before the kiosk had started.
class BoothLoadingTest : public PresentationTest {
 protected:
  // Not in TearDown, which the fixture also calls before each run.
  ~BoothLoadingTest() override {
    presentation::SetBoothFile("");
    presentation::UseBuiltInBooth();
  }

  // Clears what an earlier run left under the same name. Binary mode keeps the bytes and line ends
  // as given, and the temporary stream closes at the end of its statement, so the file is complete
  // before the kiosk reads it.
  std::string FolderWith(const std::string& name, const std::string& text) {
    const std::string dir = kiosk_test::TestOutputDir() + "/booth-" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/booth.txt", std::ios::binary) << text;
    return dir;
  }
};

std::vector<std::string> Screens(const std::vector<kiosk_test::TimedEvent>& events) {
  std::vector<std::string> names;
  for (const auto& e : All<events::ScreenShown>(events)) names.push_back(e->name);
  return names;
}

// Lists all text lines before all prompts, not in the order drawn, so search it for presence only.
std::vector<std::string> Words(const std::vector<kiosk_test::TimedEvent>& events) {
  std::vector<std::string> words;
  for (const auto& e : All<events::TextLineDrawn>(events)) words.push_back(e->words);
  for (const auto& e : All<events::PromptDrawn>(events)) words.push_back(e->words);
  return words;
}

TEST_F(BoothLoadingTest, TheFilesTreeRunsAndItsWordsGoOutWithTheEvents) {
  presentation::SetBoothFile("BOOTH.TXT");  // the folder spells it booth.txt: DOS finds it
  const auto events = RunKioskWith({"Ctrl+Alt+Del", "wait=3", "1", "3", "Space", "Esc"},
                                   FolderWith("nested", kNested));
  const auto read = All<events::TextsRead>(events);
  ASSERT_EQ(read.size(), 1u);
  // Three sections make 3 screens; two items and two lines make 4 records.
  EXPECT_EQ(read[0].e, (events::TextsRead{"BOOTH.TXT", {}, 3, 4}));
  EXPECT_EQ(Screens(events), (std::vector<std::string>{"Start", "Inner", "Last", "Start"}));
  const std::vector<std::string> words = Words(events);
  for (const char* want : {"(1) 안쪽 메뉴", "안 돼요!", "안쪽", "(3) 마지막", "끝입니다",
                           "골라 주세요", "Press a key"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), want), words.end()) << want;
  }
  // The line numbers run on through the file: 0 on the main menu, 1 and 2 inside, 3 last.
  std::vector<int> numbers;
  // Skips the blinking redraws of a chosen item and lines with a negative record. The closing 0 is
  // Start's item, drawn again after the page.
  for (const auto& e : All<events::TextLineDrawn>(events)) {
    if (e->blink == 0 && e->record >= 0) numbers.push_back(e->record);
  }
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(BoothLoadingTest, WithoutAFileTheBuiltInWordsGoOut) {
  const auto events = RunKioskWith({"Esc"});
  EXPECT_TRUE(All<events::TextsRead>(events).empty());
  const std::vector<std::string> words = Words(events);
  for (const char* want : {"학술동아리  누리샘  알림 시스템", "(1)    누리샘이 여러분께",
                           "원하시는 번호의 키를 눌러만 주세요!"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), want), words.end()) << want;
  }
}

TEST_F(BoothLoadingTest, AFaultyFileLeavesTheBuiltInTreeWhole) {
  presentation::SetBoothFile("BOOTH.TXT");
  const std::string faulty = std::string(kNested) + "item 1 Nowhere = 9 6 0 60 0 0 \"x\"\n";
  const auto events = RunKioskWith({"1", "Esc", "Esc"}, FolderWith("faulty", faulty));
  const auto read = All<events::TextsRead>(events);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].e.faults,
            (std::vector<std::string>{
                "BOOTH.TXT:14:8: there is no screen named 'Nowhere': add a section [Nowhere] or "
                "correct the name"}));
  // The first 13 lines are valid by themselves, yet no Start appears: one fault discards the whole
  // file.
  EXPECT_EQ(Screens(events), (std::vector<std::string>{"MainMenu", "GreetingMenu", "MainMenu"}));
}

TEST_F(BoothLoadingTest, AFileThatIsNotThereIsAFaultToo) {
  presentation::SetBoothFile("BOOTH.TXT");
  // No folder is passed, so the named file is missing; unlike a run with no name set, this one
  // reports TextsRead.
  const auto events = RunKioskWith({"Esc"});
  const auto read = All<events::TextsRead>(events);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(
      read[0].e.faults,
      (std::vector<std::string>{"BOOTH.TXT:1:1: cannot be opened: check that it is readable"}));
  EXPECT_EQ(Screens(events), (std::vector<std::string>{"MainMenu"}));
}

}  // namespace
