/*
 * Takes the stored hook out before calling it, so re-entry cannot run it twice, then ends the
 * process.
 */
#include "hosts/sdl/display_lost.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace hosts::sdl {

namespace {

std::atomic<void (*)(int)> lastWords{nullptr};

}  // namespace

void AtDisplayLost(void (*hook)(int status)) {
  lastWords = hook;
}

void EndForLostDisplay() {
  if (auto* hook = lastWords.exchange(nullptr)) hook(kDisplayLostStatus);
  // _exit flushes no stdio buffers.
  std::fflush(nullptr);
  ::_exit(kDisplayLostStatus);
}

}  // namespace hosts::sdl
