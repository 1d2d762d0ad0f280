// kiosk-tour --random-keys: keys from the whole keyboard but Esc, at random virtual times,
// the same for the same seed, until the time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "app/tour_random_keys.hpp"
#include "hosts/common/pc_keys.hpp"
#include "tour/tour_run.hpp"

namespace {

namespace events = events;
using kiosk_test::All;

TEST(RandomKeysTest, TheDrawsComeFromKeysThatExistAndIncludeWhatVisitorsReachButNotEsc) {
  const std::vector<std::string_view> pool = tour::RandomKeyPool();
  std::set<std::string_view> names(pool.begin(), pool.end());
  for (const std::string_view name : names) {
    EXPECT_TRUE(hosts::ScanBytesForKey(name).has_value()) << name;
  }
  EXPECT_EQ(names.count("Esc"), 0u);
  for (const char* key : {"1", "2", "3", "Keypad1", "Keypad2", "Keypad3", "NumLock", "Ctrl+Alt+Del",
                          "Pause", "Break", "Enter", "Space", "F1", "Up"}) {
    EXPECT_EQ(names.count(key), 1u) << key;
  }
  // A long run of draws gives each key about as often as the pool holds it.
  tour::RandomKeys keys(1);
  std::map<std::string, int> drawn;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const std::vector<std::string> next = keys.Next();
    ASSERT_EQ(next.size(), 2u);
    ASSERT_TRUE(next[0].starts_with("wait=")) << next[0];
    ++drawn[next[1]];
  }
  for (const std::string_view name : names) {
    const double expected =
        static_cast<double>(std::count(pool.begin(), pool.end(), name)) / pool.size() * kDraws;
    EXPECT_NEAR(drawn[std::string(name)], expected, 5 * std::sqrt(expected) + 1) << name;
  }
}

TEST(RandomKeysTest, ARunTypesTheSameKeysAtTheSameTimesForASeedUntilTheLimit) {
  const std::string demo = tour_test::DemoDir();
  ASSERT_FALSE(demo.empty());
  auto typed = [](const tour_test::TourRun& run) {
    std::vector<std::string> keys;
    for (const auto& e : All<events::KeyTyped>(run.events)) {
      keys.push_back(std::to_string(e.t) + " " + e->key);
    }
    return keys;
  };
  const auto first = tour_test::Tour("random-7", demo, "--random-keys 7 --limit 900");
  const auto again = tour_test::Tour("random-7-again", demo, "--random-keys 7 --limit 900");
  const auto other = tour_test::Tour("random-8", demo, "--random-keys 8 --limit 900");
  EXPECT_EQ(first.status, 124) << first.dir;  // the limit, not an end of the kiosk
  EXPECT_GT(typed(first).size(), 10u);
  EXPECT_EQ(typed(first), typed(again));
  EXPECT_NE(typed(first), typed(other));
  std::set<std::string> screens;
  for (const auto& e : All<events::ScreenShown>(first.events)) screens.insert(e->name);
  EXPECT_GT(screens.size(), 2u);
  // The summary on standard output counts the events of the log.
  EXPECT_NE(first.out.find("event key-typed: " + std::to_string(typed(first).size()) + "\n"),
            std::string::npos)
      << first.out;
}

}  // namespace
