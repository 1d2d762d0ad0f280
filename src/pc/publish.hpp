// How the guest tells its host what it does: one typed event at a time (see events.hpp).
// Publishing costs no emulated time and changes nothing the guest sees.
#pragma once

#include "events/events.hpp"

namespace pc {

// Hands event to the current host.
void Publish(const events::Event& event);

}  // namespace pc
