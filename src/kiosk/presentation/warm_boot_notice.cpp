#include "kiosk/presentation/warm_boot_notice.hpp"

#include "events/events.hpp"
#include "kiosk/display/panel.hpp"
#include "kiosk/hangul/johab_encoding.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/presentation_state.hpp"
#include "kiosk/presentation/text_lines.hpp"
#include "kiosk/presentation/texts.hpp"
#include "kiosk/presentation/waits.hpp"
#include "pc/chips/speaker.hpp"
#include "pc/dos/console.hpp"
#include "pc/publish.hpp"

namespace presentation {

namespace {

namespace events = events;

// A Ctrl+Alt+Del held down repeats its make code, and the notice's own wait enables
// interrupts, so a second notice can start inside the first. It must not: a nested notice
// would redraw over the first, and its own 18-tick hold would pass inside a single poll of
// the outer wait, which ends only when the elapsed ticks equal its limit exactly and so
// could then wait for a key forever. While one notice is under way, a further Ctrl+Alt+Del
// (repeat or new press) is therefore dropped: nesting is at most one level deep and the
// first notice's hold and beeps run to their end unchanged.
std::uint8_t noticeActive = 0;

void ShowNotice() {
  pc::Publish(events::NoticeShown{});
  display::DrawPanel(SnowBox.x1, SnowBox.y1, SnowBox.x2, SnowBox.y2, PanelStyles[NoticePanelStyle]);
  const BoothText& notice = CurrentBooth().notice;
  TextLine line = NoticeLine;
  line.text = notice.text;
  DrawTextLine(line, NotARecord, notice.words);
  WaitTicksOrKey(NoticeHoldUnits);
  display::DrawPanel(SnowBox.x1, SnowBox.y1, SnowBox.x2, SnowBox.y2, PanelStyles[SnowBoxStyle]);
  pc::Publish(events::NoticeCleared{});
}

void Beep(unsigned hz) {
  pc::Publish(events::Beep{hz, NoticeToneMs});
  pc::Sound(hz);
  pc::console::Delay(NoticeToneMs);
  pc::NoSound();
}

}  // namespace

void WarmBootNotice() {
  if (noticeActive != 0) {
    pc::Publish(events::NoticeDropped{});
    return;
  }
  noticeActive = 1;
  if (SnowActive != 0) {
    ShowNotice();
  } else {
    Beep(NoticeFirstToneHz);
    pc::console::Delay(NoticeGapMs);
    Beep(NoticeSecondToneHz);
  }
  noticeActive = 0;
}

void ResetWarmBootNotice() {
  noticeActive = 0;
}

std::uint8_t NoticeActive() {
  return noticeActive;
}

}  // namespace presentation
