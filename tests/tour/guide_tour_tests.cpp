// kiosk-tour --guide over the whole menu tree, every key given time for the screen to be
// read: what each screen says is its records' texts in order (decoded by iconv, not by the
// kiosk's decoder) and then how to go on; and each wait that runs out does so the screen's
// usual time after the reading ends, where without the guide it runs out that long after it
// began.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "hosts/common/audio_guide.hpp"
#include "hosts/speech/speech_synth.hpp"
#include "kiosk/hangul/iconv_johab.hpp"
#include "kiosk/presentation/texts.hpp"
#include "support/recorded_events.hpp"
#include "support/test_machine.hpp"
#include "tour/tour_run.hpp"

namespace {

using kiosk_test::All;
using kiosk_test::TimedEvent;

enum class Ending { MainMenu, SubMenu, Page };

struct ScreenScript {
  const char* screen;
  int first, last;  // its records
  Ending ending;
};

// The records each screen draws, as the guest's line events of a tour without the guide show.
constexpr ScreenScript kScripts[] = {
    {"MainMenu", 0, 4, Ending::MainMenu},     {"GreetingMenu", 5, 6, Ending::SubMenu},
    {"NameMeaningPage", 7, 13, Ending::Page}, {"GreetingPage", 14, 23, Ending::Page},
    {"MembersMenu", 24, 28, Ending::SubMenu}, {"GroupPage1", 29, 34, Ending::Page},
    {"GroupPage2", 35, 41, Ending::Page},     {"GroupPage3", 42, 48, Ending::Page},
    {"GroupPage4", 49, 58, Ending::Page},     {"ClubInfoMenu", 59, 62, Ending::SubMenu},
    {"HistoryPage", 63, 68, Ending::Page},    {"AdviserPage", 69, 72, Ending::Page},
    {"OfficersPage", 73, 78, Ending::Page},
};

// iconv's UTF-8 of a Johab text, without padding and with runs of spaces as one.
std::string Said(const hangul::JohabString& text) {
  const std::vector<std::uint8_t> bytes(text.bytes.begin(), text.bytes.begin() + text.length);
  const std::string utf8 = hangul_test::IconvDecode("JOHAB", bytes).value_or("?");
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == ' ' && (out.empty() || i + 1 == utf8.size() || utf8[i + 1] == ' ')) continue;
    out += utf8[i];
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> Expected(const ScreenScript& script) {
  std::vector<std::string> texts;
  for (int r = script.first; r <= script.last; ++r) {
    texts.push_back(Said(presentation::TextLines[static_cast<std::size_t>(r)].text));
  }
  texts.push_back(Said(script.ending == Ending::Page ? presentation::PageEndText
                                                     : presentation::MenuPromptText));
  if (script.ending == Ending::SubMenu) {
    texts.emplace_back(hosts::guide_phrases::kOtherKeysGoBack);
  }
  return texts;
}

// Each sub-menu item chosen with the screens before it read through; a page then holds and
// ends by itself. The warm-boot notice, then Esc.
std::string GuidedTreeKeys() {
  const std::vector<std::string> items = {"1 1", "1 2", "2 1", "2 2", "2 3",
                                          "2 4", "3 1", "3 2", "3 3"};
  std::string keys;
  for (const std::string& item : items) {
    keys += "wait=90 " + item.substr(0, 1) + " wait=30 " + item.substr(2) + " ";
  }
  return keys + "wait=90 Ctrl+Alt+Del wait=30 Esc";
}

// In a folder of the test's own: CTest runs each test as a process of its own, at once.
tour_test::TourRun GuidedRun(const std::string& name) {
  return tour_test::Tour(name, tour_test::DemoDir(), "--limit 3000 --guide " + GuidedTreeKeys());
}

// The utterances of each screen shown, in order.
std::vector<std::pair<std::string, std::vector<std::string>>> SpokenByScreen(
    const std::vector<TimedEvent>& events) {
  std::vector<std::pair<std::string, std::vector<std::string>>> screens;
  for (const TimedEvent& event : events) {
    if (const auto* shown = std::get_if<events::ScreenShown>(&event.event)) {
      screens.push_back({shown->name, {}});
    } else if (const auto* spoken = std::get_if<events::Spoken>(&event.event)) {
      if (!screens.empty()) screens.back().second.push_back(spoken->text);
    }
  }
  return screens;
}

TEST(GuideTourTest, EveryScreenSaysItsRecordsInOrderThenHowToGoOn) {
  if (tour_test::DemoDir().empty()) GTEST_SKIP() << "no demo pictures";
  if (!hangul_test::IconvHas("JOHAB")) GTEST_SKIP() << "iconv has no JOHAB";
  const tour_test::TourRun run = GuidedRun("guide-script");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string notice = Said(presentation::NoticeLine.text);
  std::set<std::string> checked;
  for (auto [screen, spoken] : SpokenByScreen(run.events)) {
    std::erase(spoken, notice);  // said over the main menu, seen below
    for (const ScreenScript& script : kScripts) {
      if (screen != script.screen) continue;
      EXPECT_EQ(spoken, Expected(script)) << screen;
      checked.insert(screen);
    }
  }
  EXPECT_EQ(checked.size(), std::size(kScripts));
  // The notice's line, said over the main menu.
  bool noticeSaid = false;
  for (const auto& spoken : All<events::Spoken>(run.events)) {
    noticeSaid = noticeSaid || spoken->text == notice;
  }
  EXPECT_TRUE(noticeSaid);
}

// A wait that ran out: when it began, when it ended, and when the last utterance before its end
// did.
struct RunOut {
  std::int64_t began, ended, lastSaid;
  events::Wait wait;
};

std::vector<RunOut> WaitsThatRanOut(const std::vector<TimedEvent>& events) {
  std::vector<RunOut> out;
  std::vector<std::pair<std::int64_t, events::Wait>> open;
  std::int64_t lastSaid = -1;
  for (const TimedEvent& event : events) {
    if (const auto* begins = std::get_if<events::KeyWaitBegins>(&event.event)) {
      open.push_back({event.ms, begins->wait});
    } else if (const auto* spoken = std::get_if<events::Spoken>(&event.event)) {
      lastSaid = spoken->endMs;
    } else if (const auto* ends = std::get_if<events::KeyWaitEnds>(&event.event)) {
      if (open.empty()) continue;
      if (!ends->byKey) out.push_back({open.back().first, event.ms, lastSaid, ends->wait});
      open.pop_back();
    }
  }
  return out;
}

TEST(GuideTourTest, AWaitRunsOutItsUsualTimeAfterTheReadingAndExactlyWithoutTheGuide) {
  if (tour_test::DemoDir().empty()) GTEST_SKIP() << "no demo pictures";
  constexpr double kTickMs = 65536.0 * 1000 / 1193182;
  const double menuMs = 450 * kTickMs;
  const double pageMs = 20 * 18 * kTickMs;
  const tour_test::TourRun plain =
      tour_test::Tour("guide-off", tour_test::DemoDir(), "wait=60 1 wait=90 1 wait=60 Esc");
  ASSERT_EQ(plain.status, 0) << plain.out;
  const tour_test::TourRun guided = GuidedRun("guide-waits");
  const struct {
    const tour_test::TourRun& run;
    bool guided;
  } cases[] = {{guided, true}, {plain, false}};
  for (const auto& c : cases) {
    int menus = 0, pages = 0;
    for (const RunOut& w : WaitsThatRanOut(c.run.events)) {
      const bool menu = w.wait == events::Wait::MenuKey;
      if (!menu && w.ended - w.began < 5000) continue;  // the notice's one-unit hold
      const double usual = menu ? menuMs : pageMs;
      // From the wait's start without the guide, from the end of the reading with it (when
      // it ended inside the wait), to within one tick.
      const std::int64_t from = c.guided ? std::max(w.began, w.lastSaid) : w.began;
      EXPECT_NEAR(static_cast<double>(w.ended - from), usual, kTickMs + 1)
          << (c.guided ? "guided " : "plain ") << (menu ? "menu" : "page") << " at " << w.began;
      (menu ? menus : pages)++;
    }
    EXPECT_GT(menus, 0) << c.guided;
    if (c.guided) {
      EXPECT_GT(pages, 0);
    }
  }
}

// Python's wave module reads each file, one per utterance, as speech a second or so long.
TEST(GuideTourTest, GuideWavWritesEachUtteranceAsAWavFile) {
  if (tour_test::DemoDir().empty()) GTEST_SKIP() << "no demo pictures";
  if (!hosts::speech::BuiltIn()) GTEST_SKIP() << "built without libespeak-ng";
  const std::string wavs = kiosk_test::TestOutputDir() + "/guide-wav";
  std::filesystem::remove_all(wavs);
  const tour_test::TourRun run =
      tour_test::Tour("guide-wav", tour_test::DemoDir(), "--guide-wav " + wavs + " wait=30 Esc");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto spoken = All<events::Spoken>(run.events);
  ASSERT_EQ(spoken.size(), 6u);  // the main menu's five lines and its prompt
  const std::string listing = wavs + "/listing.txt";
  const std::string command =
      "python3 -c \"import glob, wave\n"
      "for f in sorted(glob.glob('" +
      wavs +
      "/*.wav')):\n"
      "  w = wave.open(f)\n"
      "  print(w.getnchannels(), w.getsampwidth(), "
      "w.getnframes() / w.getframerate())\" > " +
      listing;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(listing);
  std::size_t files = 0;
  for (int channels = 0, width = 0; in >> channels >> width;) {
    double seconds = 0;
    in >> seconds;
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(width, 2);
    // Each of them a line of 8 to 17 syllables.
    EXPECT_GT(seconds, 0.8) << spoken[files]->text;
    EXPECT_LT(seconds, 6.0) << spoken[files]->text;
    ++files;
  }
  EXPECT_EQ(files, spoken.size());
}

}  // namespace
