/*
 * Holds the clock's state; a zero nextHostSync makes the next Charge call SyncHost.
 */
#include "pc/clock.hpp"

namespace pc {

namespace detail {
Nanoseconds now = 0;
Nanoseconds nextHostSync = 0;
int quietPolls = 0;
}  // namespace detail

void ResetClock() {
  detail::now = 0;
  detail::nextHostSync = 0;
  detail::quietPolls = 0;
}

}  // namespace pc
