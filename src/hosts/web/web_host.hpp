// The browser: the kiosk compiled to WebAssembly in a page (shell.html and kiosk_page.js).
// One flow of control, as on the other hosts: the guest runs ahead and Advance sleeps the
// difference off through the browser's event loop (ASYNCIFY), which is also when the page
// takes keys and shows what was put on its canvas.
//
// The page decides before main starts (kiosk_page.js): the folder of pictures ("/demo", or
// "/pictures" fetched from the site), the time of day at power-on (?time=HH:MM:SS, else the
// computer's clock) and whether the guest's events are logged to the console (?log=1).
#pragma once

#include <cstdint>
#include <string>

#include "hosts/common/magnifier.hpp"
#include "hosts/common/tap_keys.hpp"
#include "hosts/common/wall_clock_pace.hpp"
#include "pc/host_view.hpp"

namespace hosts {

class WebHost final : public pc::Host {
 public:
  WebHost();

  pc::TimeOfDay StartTime() override;
  pc::Nanoseconds Advance(pc::Nanoseconds now) override;
  pc::Nanoseconds NextEventAt(pc::Nanoseconds now) override;
  void Tone(unsigned hz) override;
  void Silence() override;
  void Publish(const events::Event& event) override;
  void PowerOff(int status) override;

  // The magnified view (F9, arrows, a two-finger tap), which follows the line the audio guide
  // reads when it is told one (Magnifier::SetLineBeingRead).
  Magnifier& View() { return magnifier_; }

 private:
  void Present(pc::Nanoseconds now, bool force);
  void Sleep(pc::Nanoseconds duration);
  void TakeKeys();

  Pace pace_;
  Boot boot_;  // run unpaced
  pc::Nanoseconds nextFrame_ = 0;
  pc::Nanoseconds lastYield_ = 0;  // wall clock
  bool firstFrame_ = true;
  bool still_ = false;  // the last frame changed nothing
  TapKeys tapKeys_;
  Magnifier magnifier_;
};

}  // namespace hosts
