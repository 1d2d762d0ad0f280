// A private X server (Xvfb) for the benchmarks that run the SDL host: started with the object
// on a display number the server picks, ended with it.
#pragma once

#include <sys/types.h>

#include <string>

namespace bench_support {

struct Xvfb {
  // A screen of width x height at 24 bits; display stays "" when the server cannot start.
  Xvfb(int width, int height);
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  pid_t pid = -1;
  std::string display;
};

}  // namespace bench_support
