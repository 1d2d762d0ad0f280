/*
 * Keeps a pointer to the one attached host, which it does not own, and calls that host's Advance
 * when a sync is due.
 */
#include "pc/host.hpp"

namespace pc {

namespace {
Host* host = nullptr;
}  // namespace

Host& CurrentHost() {
  return *host;
}

bool HasHost() {
  return host != nullptr;
}

void AttachHost(Host* newHost) {
  host = newHost;
}

void detail::SyncHost() {
  if (host == nullptr) {
    nextHostSync = now + 1'000'000;
    return;
  }
  const Nanoseconds next = host->Advance(now);
  // At least 1 ns ahead, so that time must move before the next sync.
  nextHostSync = next > now ? next : now + 1;
}

}  // namespace pc
