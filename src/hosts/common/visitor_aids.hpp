// What a host does, at each of the kiosk's events, for a visitor who cannot see the screen
// well: the audio guide reads what is shown, the tick hold gives it the time to, and the
// magnifier follows the line the guide has taken up.
#pragma once

#include "events/events.hpp"
#include "hosts/common/audio_guide.hpp"
#include "hosts/common/magnifier.hpp"
#include "hosts/common/tick_hold.hpp"

namespace hosts {

// guide: none where the host was started without it; magnifier: none on a host without a view.
void FollowForVisitors(const events::Event& event, AudioGuide* guide, TickHold& hold,
                       Magnifier* magnifier);

}  // namespace hosts
