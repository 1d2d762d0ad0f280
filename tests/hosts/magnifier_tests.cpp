// The magnified view: what it follows (the line read aloud, the item chosen, the screen's
// panel), its key and arrows, and its pixels: the program's screen scaled twice the
// full-screen scale around the chosen place.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/common/magnifier.hpp"
#include "hosts/common/sharp_scaler.hpp"

namespace {

using hosts::Magnifier;
using hosts::ScreenPoint;

events::TextLineDrawn Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                           std::uint8_t blink = 0) {
  events::TextLineDrawn line;
  line.box = events::Box{x1, y1, x2, y2};
  line.blink = blink;
  return line;
}

TEST(ViewFocusTest, FollowsTheLineReadThenTheItemChosenThenThePanel) {
  hosts::ViewFocus focus;
  EXPECT_FALSE(focus.Area().has_value()) << "nothing drawn yet";
  focus.Observe(events::ScreenShown{"MembersMenu", "S0000001.PCX"});
  focus.Observe(events::MenuShown{
      "MembersMenu", {{'1', {100, 100, 300, 120}}, {'2', {100, 130, 300, 150}}}, true});
  focus.Observe(Line(100, 100, 300, 120));
  focus.Observe(Line(100, 130, 300, 150));
  EXPECT_EQ(focus.Area(), (events::Box{100, 100, 300, 150})) << "the panel of the lines";
  focus.Observe(events::KeyWaitEnds{events::Wait::MenuKey, true, '2'});
  EXPECT_EQ(focus.Area(), (events::Box{100, 130, 300, 150})) << "the item chosen";
  focus.SetLineBeingRead(events::Box{10, 400, 630, 420});
  EXPECT_EQ(focus.Area(), (events::Box{10, 400, 630, 420})) << "the line being read";
  focus.SetLineBeingRead(std::nullopt);
  EXPECT_EQ(focus.Area(), (events::Box{100, 130, 300, 150}));
  // A key that is no item's, or a hold's end, chooses nothing.
  focus.Observe(events::KeyWaitEnds{events::Wait::MenuKey, true, 'x'});
  EXPECT_EQ(focus.Area(), (events::Box{100, 130, 300, 150}));
  // A new screen starts again from its own lines; a blinking line is a chosen item.
  focus.Observe(events::ScreenShown{"GroupPage1", "S0000004.PCX"});
  EXPECT_FALSE(focus.Area().has_value());
  focus.Observe(Line(20, 40, 620, 60));
  EXPECT_EQ(focus.Area(), (events::Box{20, 40, 620, 60}));
  focus.Observe(Line(50, 300, 90, 320, 2));
  EXPECT_EQ(focus.Area(), (events::Box{50, 300, 90, 320}));
}

TEST(MagnifierTest, TheKeyTurnsItOnAndOffAndTheArrowsPanOnlyWhileItIsOn) {
  Magnifier magnifier;
  magnifier.Observe(events::ScreenShown{"GroupPage1", "S0000004.PCX"});
  magnifier.Observe(Line(200, 200, 280, 220));
  EXPECT_FALSE(magnifier.Press(Magnifier::Key::Left)) << "the guest's while it is off";
  EXPECT_FALSE(magnifier.Centre().has_value());
  EXPECT_TRUE(magnifier.Press(Magnifier::Key::Toggle));
  EXPECT_EQ(magnifier.Centre()->x, 240);
  EXPECT_EQ(magnifier.Centre()->y, 210);
  EXPECT_TRUE(magnifier.Press(Magnifier::Key::Right));
  EXPECT_TRUE(magnifier.Press(Magnifier::Key::Down));
  EXPECT_EQ(magnifier.Centre()->x, 320);
  EXPECT_EQ(magnifier.Centre()->y, 270);
  // Not past the point where the view reaches the screen's edge.
  for (int i = 0; i < 10; ++i) magnifier.Press(Magnifier::Key::Right);
  EXPECT_EQ(magnifier.Centre()->x, 480);
  magnifier.Press(Magnifier::Key::Left);
  EXPECT_EQ(magnifier.Centre()->x, 400);
  // The next line read takes the view there, without the pan.
  magnifier.SetLineBeingRead(events::Box{0, 440, 100, 460});
  EXPECT_EQ(magnifier.Centre()->x, 50);
  EXPECT_EQ(magnifier.Centre()->y, 450);
  EXPECT_TRUE(magnifier.Press(Magnifier::Key::Toggle));
  EXPECT_FALSE(magnifier.Centre().has_value());
}

struct ViewCase {
  int width, height;  // the window
  ScreenPoint centre;
};

TEST(MagnifierTest, TheViewIsTheScreenScaledTwiceTheFullScaleAroundTheChosenPlace) {
  std::vector<std::uint8_t> picture(640u * 480u);
  hosts::ColourLookup lookup{};
  for (int i = 0; i < 256; ++i) lookup[i] = static_cast<std::uint32_t>(i * 0x010307);
  for (std::size_t i = 0; i < picture.size(); ++i) {
    picture[i] = static_cast<std::uint8_t>((i % 640) * 7 + (i / 640) * 13);
  }
  // 1280 x 960 fills at 2x: the view is 4x, each screen pixel a block of 4 x 4, and the chosen
  // pixel's block in the window's middle (unless that would show past the screen's edge).
  for (const ViewCase& c : std::vector<ViewCase>{{1280, 960, {300, 200}},
                                                 {1280, 960, {10, 470}},
                                                 {1366, 768, {320, 240}},
                                                 {1080, 1920, {100, 100}}}) {
    const hosts::Placement full =
        hosts::PlacePicture(c.width, c.height, 640, hosts::Scaling::Sharp);
    const hosts::Placement view =
        hosts::MagnifiedPlacement(full, c.width, c.height, 640, 480, c.centre);
    EXPECT_EQ(view.width, 2 * full.width);
    EXPECT_EQ(view.height, 2 * full.height);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(c.width) * c.height, 0);
    hosts::SharpScale(picture.data(), lookup, 640, 480, view, hosts::Rect{0, 0, c.width, c.height},
                      window.data(), c.width);
    // The window shows only the picture where the view covers it, never beyond its edges.
    if (view.width >= c.width) {
      EXPECT_LE(view.x, 0);
      EXPECT_GE(view.x + view.width, c.width);
    }
    if (view.height >= c.height) {
      EXPECT_LE(view.y, 0);
      EXPECT_GE(view.y + view.height, c.height);
    }
    // The chosen pixel is in the middle unless the edge holds the view back.
    const auto shownAt = [&](int wx, int wy) {
      return hosts::ScreenPointUnder(view, 640, 480, wx, wy);
    };
    const std::optional<ScreenPoint> middle = shownAt(c.width / 2, c.height / 2);
    ASSERT_TRUE(middle.has_value());
    if (view.x < 0 && view.x + view.width > c.width && c.centre.x >= 160 && c.centre.x <= 480) {
      EXPECT_NEAR(middle->x, c.centre.x, 1) << c.width << " x " << c.height;
    }
    if (view.y < 0 && view.y + view.height > c.height && c.centre.y >= 120 && c.centre.y <= 360) {
      EXPECT_NEAR(middle->y, c.centre.y, 1) << c.width << " x " << c.height;
    }
    if (view.width % 640 != 0 || view.height % 480 != 0) continue;
    // A whole multiple: every window pixel is its screen pixel's colour exactly.
    const int k = view.width / 640;
    for (int wy = 0; wy < c.height; ++wy) {
      for (int wx = 0; wx < c.width; ++wx) {
        const int sx = (wx - view.x) / k, sy = (wy - view.y) / k;
        ASSERT_EQ(window[static_cast<std::size_t>(wy) * c.width + wx],
                  lookup[picture[static_cast<std::size_t>(sy) * 640 + sx]])
            << c.width << " x " << c.height << " at " << wx << "," << wy;
      }
    }
  }
}

}  // namespace
