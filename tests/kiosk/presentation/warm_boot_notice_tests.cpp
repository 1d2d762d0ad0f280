// Ctrl+Alt+Del as a visitor presses it: the notice over the snow box while the main menu
// waits, two beeps at any other moment, and what a second press or a held key does.
#include <gtest/gtest.h>

#include <optional>
#include <variant>
#include <vector>

#include "kiosk/hangul/text_style.hpp"
#include "kiosk/presentation/presentation_fixture.hpp"
#include "kiosk/presentation/warm_boot_notice.hpp"
#include "pc/chips/keyboard_controller.hpp"

namespace {

using kiosk_test::All;
using kiosk_test::As;
using kiosk_test::At;
using kiosk_test::Is;
using kiosk_test::TimedEvent;
using presentation_test::PresentationTest;
namespace events = events;

constexpr double kTickMs = 65536.0 / 1193182.0 * 1000.0;

std::vector<std::string> NoticePhases(const std::vector<TimedEvent>& record) {
  std::vector<std::string> phases;
  for (const TimedEvent& e : record) {
    if (Is<events::NoticeShown>(e)) phases.push_back("shown");
    if (Is<events::NoticeCleared>(e)) phases.push_back("cleared");
    if (Is<events::NoticeDropped>(e)) phases.push_back("dropped");
  }
  return phases;
}

// The notice's own hold: the key wait between its being shown and cleared.
struct Hold {
  std::optional<At<events::KeyWaitBegins>> begin;
  std::optional<At<events::KeyWaitEnds>> end;
};
Hold NoticeHold(const std::vector<TimedEvent>& record) {
  Hold hold;
  bool inside = false;
  for (const TimedEvent& e : record) {
    if (Is<events::NoticeShown>(e)) inside = true;
    if (!inside) continue;
    if (const auto* begin = As<events::KeyWaitBegins>(e); begin && !hold.begin) {
      hold.begin = At<events::KeyWaitBegins>{e.ms, *begin};
    }
    if (const auto* end = As<events::KeyWaitEnds>(e); end && !hold.end) {
      hold.end = At<events::KeyWaitEnds>{e.ms, *end};
    }
  }
  return hold;
}

class WarmBootNoticeTest : public PresentationTest {};

TEST_F(WarmBootNoticeTest, DuringTheMainMenuWaitTheNoticeStandsForEighteenTicks) {
  std::vector<std::uint8_t> during, cleared, atEsc;
  int scaleX = 0, scaleY = 0;
  bool inNotice = false;
  watch = [&](const events::Event& event) {
    if (std::holds_alternative<events::NoticeShown>(event)) inNotice = true;
    if (std::holds_alternative<events::NoticeCleared>(event)) {
      inNotice = false;
      cleared = ScreenBytes();
      scaleX = hangul::TextStyle.scaleX;
      scaleY = hangul::TextStyle.scaleY;
    }
    const auto* taken = std::get_if<events::KeyTaken>(&event);
    if (taken != nullptr && taken->code == 27) atEsc = ScreenBytes();
    if (std::holds_alternative<events::KeyWaitBegins>(event) && inNotice) during = ScreenBytes();
  };
  const auto events = RunKioskWith({"Ctrl+Alt+Del", "wait=4", "Esc"});
  watch = nullptr;
  EXPECT_EQ(NoticePhases(events), (std::vector<std::string>{"shown", "cleared"}));
  EXPECT_TRUE(All<events::Beep>(events).empty());
  const Hold hold = NoticeHold(events);
  ASSERT_TRUE(hold.begin && hold.end);
  EXPECT_EQ((*hold.begin)->wait, events::Wait::TicksOrKey);
  EXPECT_EQ((*hold.begin)->units, 1);
  EXPECT_FALSE((*hold.end)->byKey) << "no key: the hold runs out";
  const double ms = static_cast<double>(hold.end->t - hold.begin->t);
  EXPECT_GE(ms, 17 * kTickMs - 1);
  EXPECT_LE(ms, 18 * kTickMs + 1);
  // The main menu's wait was not ended by it: one screen, and the only key read is Esc.
  EXPECT_EQ(All<events::ScreenShown>(events).size(), 1u);
  const auto reads = All<events::KeyTaken>(events);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0]->code, 27);

  // The notice: style 7 over the whole box, the text 15 on 8 at (224, 304), 23 bytes at 1 x 2.
  ASSERT_EQ(during.size(), 640u * 480u);
  auto at = [](const std::vector<std::uint8_t>& s, int x, int y) { return s[y * 640 + x]; };
  EXPECT_EQ(at(during, 160, 280), 15) << "notice panel's light edge";
  EXPECT_EQ(at(during, 472, 350), 8) << "notice panel's dark edge";
  EXPECT_EQ(at(during, 170, 290), 100) << "notice panel's face";
  EXPECT_EQ(at(during, 460, 340), 100) << "notice panel's face";
  int ink = 0;
  for (int y = 280; y <= 350; ++y) {
    for (int x = 160; x <= 472; ++x) {
      const bool inText = x >= 224 && x <= 407 && y >= 304 && y <= 335;
      const std::uint8_t p = at(during, x, y);
      if (inText) {
        ASSERT_TRUE(p == 15 || p == 8)
            << "colour " << int(p) << " in the notice at (" << x << ", " << y << ")";
        ink += p == 15;
      } else {
        ASSERT_TRUE(p == 15 || p == 8 || p == 100)
            << "colour " << int(p) << " (a flake?) on the notice at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_GT(ink, 200) << "the notice's text is drawn";
  // Then the empty box in style 5, at the scale the main menu left.
  EXPECT_EQ(scaleX, 1);
  EXPECT_EQ(scaleY, 2);
  for (int y = 282; y <= 348; ++y) {
    for (int x = 162; x <= 470; ++x)
      ASSERT_EQ(at(cleared, x, y), 5) << "(" << x << ", " << y << ")";
  }
  // And the snow goes on.
  int flakes = 0;
  for (int y = 285; y <= 347; ++y) {
    for (int x = 164; x <= 470; ++x) flakes += at(atEsc, x, y) == 7 || at(atEsc, x, y) == 15;
  }
  EXPECT_GT(flakes, 100) << "flakes fall again after the notice";
}

TEST_F(WarmBootNoticeTest, AKeyEndsTheNoticeAndIsDiscarded) {
  const auto events = RunKioskWith({"Ctrl+Alt+Del", "x", "wait=3", "Esc"});
  const Hold hold = NoticeHold(events);
  ASSERT_TRUE(hold.begin && hold.end);
  EXPECT_TRUE((*hold.end)->byKey);
  EXPECT_LE(hold.end->t - hold.begin->t, 20) << "ended as soon as the key came";
  const auto reads = All<events::KeyTaken>(events);
  ASSERT_EQ(reads.size(), 1u) << "the x never reaches the menu";
  EXPECT_EQ(reads[0]->code, 27);
}

TEST_F(WarmBootNoticeTest, AtAnyOtherMomentItBeepsTwiceAndDrawsNothing) {
  // Pressed while a page draws its lines, and once more during its hold.
  std::vector<std::uint8_t> atFirstBeep;
  std::vector<std::vector<std::uint8_t>> atToneEnds;
  watch = [&](const events::Event& event) {
    if (std::holds_alternative<events::Beep>(event) && atFirstBeep.empty()) {
      atFirstBeep = ScreenBytes();
    }
    if (std::holds_alternative<events::ToneOff>(event)) atToneEnds.push_back(ScreenBytes());
  };
  const auto events =
      RunKioskWith({"1", "1", "wait=2", "Ctrl+Alt+Del", "Ctrl+Alt+Del", "Space", "Esc"});
  watch = nullptr;
  EXPECT_TRUE(NoticePhases(events).empty()) << "no notice outside the main menu's wait";
  const auto beeps = All<events::Beep>(events);
  ASSERT_EQ(beeps.size(), 4u);
  const auto& tones = host_->Tones();
  ASSERT_EQ(tones.size(), 4u);
  for (int press = 0; press < 2; ++press) {
    const auto& first = tones[press * 2];
    const auto& second = tones[press * 2 + 1];
    EXPECT_EQ(first.hz, 3000u);
    EXPECT_EQ(second.hz, 5000u);
    EXPECT_NEAR(static_cast<double>(first.end - first.start) / 1e6, 100, 1) << "press " << press;
    EXPECT_NEAR(static_cast<double>(second.end - second.start) / 1e6, 100, 1) << "press " << press;
    EXPECT_NEAR(static_cast<double>(second.start - first.end) / 1e6, 100, 1) << "press " << press;
  }
  // The first press came while the page's lines were drawn; the beeps changed no pixel.
  std::vector<std::int64_t> pageLines;
  for (const auto& e : All<events::TextLineDrawn>(events)) {
    if (e->record >= 7 && e->record <= 13 && e->blink == 0) pageLines.push_back(e.t);
  }
  ASSERT_EQ(pageLines.size(), 7u);
  EXPECT_GT(beeps[0].t, pageLines.front());
  EXPECT_LT(beeps[0].t, pageLines.back());
  ASSERT_EQ(atToneEnds.size(), 4u);
  EXPECT_EQ(atToneEnds[1], atFirstBeep);
  // The page went on and ended on the Space.
  EXPECT_EQ(All<events::ScreenShown>(events).size(), 4u);
}

// The beeps keep interrupts off for 300 ms. The ticks that fall due meanwhile must not make
// a wait's tick count step over its limit: a sub-menu beeped at just before its time-out
// still times out, rather than standing until a visitor comes.
TEST_F(WarmBootNoticeTest, BeepsAtTheEndOfAWaitDoNotKeepItFromTimingOut) {
  // Each menu wait's beginning and end, in order: the time, and for an end whether a key
  // ended it.
  struct MenuWait {
    std::int64_t t;
    bool byKey;
  };
  const auto menuWaits = [](const std::vector<TimedEvent>& record) {
    std::vector<MenuWait> waits;
    for (const TimedEvent& e : record) {
      const auto* begin = As<events::KeyWaitBegins>(e);
      const auto* end = As<events::KeyWaitEnds>(e);
      if (begin != nullptr && begin->wait == events::Wait::MenuKey) waits.push_back({e.ms, false});
      if (end != nullptr && end->wait == events::Wait::MenuKey) waits.push_back({e.ms, end->byKey});
    }
    return waits;
  };
  // Where the sub-menu's wait begins, counted from the main menu's.
  const auto plain = menuWaits(RunKioskWith({"1", "Esc", "Esc"}));
  ASSERT_GE(plain.size(), 3u);
  const double subMenuBegins = static_cast<double>(plain[2].t - plain[0].t);
  const double timeOut = 450 * kTickMs;
  for (int early = 20; early < 300; early += 80) {
    const double press = (subMenuBegins + timeOut - early) / 1000;
    // Esc 30 s on ends the kiosk on the main menu; were the sub-menu still waiting, the
    // first Esc would end it instead and the second the kiosk.
    const auto events = RunKioskWith(
        {"1", "wait=" + std::to_string(press), "Ctrl+Alt+Del", "wait=30", "Esc", "Esc"});
    const auto waits = menuWaits(events);
    const auto beeps = All<events::Beep>(events);
    ASSERT_GE(waits.size(), 4u);
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_LT(beeps[0].t, waits[3].t) << "the press came during the sub-menu's wait";
    EXPECT_FALSE(waits[3].byKey) << "beeped " << early << " ms before the time-out";
  }
}

TEST_F(WarmBootNoticeTest, ASecondPressDuringTheNoticeIsDropped) {
  const auto events = RunKioskWith({"Ctrl+Alt+Del", "Ctrl+Alt+Del", "wait=4", "Esc"});
  EXPECT_EQ(NoticePhases(events), (std::vector<std::string>{"shown", "dropped", "cleared"}));
  EXPECT_TRUE(host_->Tones().empty());
  const Hold hold = NoticeHold(events);
  ASSERT_TRUE(hold.begin && hold.end);
  EXPECT_FALSE((*hold.end)->byKey) << "the swallowed press is no key";
  EXPECT_GE(static_cast<double>(hold.end->t - hold.begin->t), 17 * kTickMs - 1);
  EXPECT_LE(static_cast<double>(hold.end->t - hold.begin->t), 18 * kTickMs + 1);
}

TEST_F(WarmBootNoticeTest, AHeldCtrlAltDelRepeatsIntoOneNotice) {
  // Ctrl and Alt down, Del down with four repeats of its make code, then everything up.
  const std::vector<std::uint8_t> held = {0x1D, 0x38, 0x53, 0x53, 0x53,
                                          0x53, 0x53, 0xD3, 0xB8, 0x9D};
  bool queued = false;
  watch = [&](const events::Event& event) {
    if (std::holds_alternative<events::KeyWaitBegins>(event) && !queued) {
      queued = true;
      for (std::uint8_t b : held) pc::QueueScanByte(b);
    }
  };
  const auto events = RunKioskWith({"wait=5", "Esc"});
  watch = nullptr;
  EXPECT_EQ(NoticePhases(events), (std::vector<std::string>{"shown", "dropped", "dropped",
                                                            "dropped", "dropped", "cleared"}));
  const Hold hold = NoticeHold(events);
  ASSERT_TRUE(hold.begin && hold.end);
  EXPECT_GE(static_cast<double>(hold.end->t - hold.begin->t), 17 * kTickMs - 1);
  EXPECT_LE(static_cast<double>(hold.end->t - hold.begin->t), 18 * kTickMs + 1);
  EXPECT_EQ(presentation::NoticeActive(), 0);
}

}  // namespace
