// The description of which colours each screen draws with agrees with what the kiosk draws:
// every text line and prompt of a whole tour, the notice included, is one of its screen's
// text pairs, and every screen of the tree has its pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "kiosk/presentation/screen_colours.hpp"
#include "tour/tour_run.hpp"

namespace {

namespace events = events;

// The two colours are matched in their roles, so a screen listing 15 on 80 does not thereby cover
// 80 on 15.
bool HasPair(const presentation::ScreenColours& screen, std::int64_t fg, std::int64_t bg) {
  return std::any_of(screen.texts.begin(), screen.texts.end(),
                     [&](const presentation::TextColours& t) { return t.fg == fg && t.bg == bg; });
}

bool HasIndex(const presentation::ScreenColours& screen, std::int64_t index) {
  return std::find(screen.indices.begin(), screen.indices.end(), index) != screen.indices.end();
}

TEST(ScreenColoursTest, EveryTextOfAWholeTourIsAPairOfItsScreen) {
  const std::string demo = tour_test::DemoDir();
  ASSERT_FALSE(demo.empty());
  const tour_test::TourRun run =
      tour_test::Tour("screen-colours", demo, "Ctrl+Alt+Del wait=3 " + tour_test::WholeTreeKeys());
  ASSERT_EQ(run.status, 0) << run.dir;
  // Holds the description of the screen shown last. Text events do not name their screen, so each
  // is judged against the latest ScreenShown before it, which makes the log's order matter.
  presentation::ScreenColours screen;
  std::set<std::string> seen;
  int texts = 0;
  for (const kiosk_test::TimedEvent& e : run.events) {
    if (const auto* shown = kiosk_test::As<events::ScreenShown>(e)) {
      screen = presentation::FindScreenColours(shown->name);
      // An unknown name yields a description with an empty name, so this stops the test at a
      // screen that has none.
      ASSERT_EQ(screen.name, shown->name);
      EXPECT_EQ(screen.picture, shown->picture) << shown->name;
      seen.insert(shown->name);
    }
    std::int64_t fg = -1, bg = -1;
    std::string what;
    if (const auto* line = kiosk_test::As<events::TextLineDrawn>(e)) {
      fg = line->fg;
      bg = line->bg;
      what = "record " + std::to_string(line->record) + " at " + std::to_string(e.ms) + " ms";
    } else if (const auto* prompt = kiosk_test::As<events::PromptDrawn>(e)) {
      fg = prompt->fg;
      bg = prompt->bg;
      what = "the prompt at " + std::to_string(e.ms) + " ms";
    } else {
      // Other events carry no text colours; skipping them keeps the -1 placeholders from reaching
      // the checks below.
      continue;
    }
    ASSERT_FALSE(screen.name.empty()) << "a text before any screen: " << what;
    EXPECT_TRUE(HasPair(screen, fg, bg)) << screen.name << " draws colour " << fg << " on colour "
                                         << bg << ", which its description lacks: " << what;
    EXPECT_TRUE(HasIndex(screen, fg) && HasIndex(screen, bg)) << screen.name << ": " << what;
    ++texts;
  }
  // Without a minimum, a log with no text events would pass the loop unchecked.
  EXPECT_GT(texts, 79);
  // The set counts a screen once however often the tour returns to it, so equal sizes mean that no
  // described screen was left out.
  EXPECT_EQ(seen.size(), presentation::AllScreenColours().size());
}

TEST(ScreenColoursTest, ScreensAreFoundByNameOrPictureInAnyCase) {
  for (const auto& screen : presentation::AllScreenColours()) {
    EXPECT_EQ(presentation::FindScreenColours(screen.name).name, screen.name);
    std::string lower(screen.picture);
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    // Only the picture's name is found in any case: "mainmenu", a screen name in small letters,
    // must find nothing below.
    EXPECT_EQ(presentation::FindScreenColours(lower).name, screen.name) << lower;
    EXPECT_TRUE(std::is_sorted(screen.indices.begin(), screen.indices.end())) << screen.name;
    EXPECT_TRUE(HasIndex(screen, 0)) << screen.name << " is wiped to colour 0";
  }
  EXPECT_TRUE(presentation::FindScreenColours("NoSuchScreen").name.empty());
  EXPECT_TRUE(presentation::FindScreenColours("mainmenu").name.empty());
}

}  // namespace
