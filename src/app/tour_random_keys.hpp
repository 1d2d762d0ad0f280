// Keys as visitors press them, for long unattended runs: drawn from every key a visitor can
// reach (the menu digits on the digit row and the keypad most often, Num Lock, Ctrl+Alt+Del,
// Pause and Break among the rest), now in bursts, now after a long idle spell. The same seed
// gives the same keys at the same virtual times.
//
// Esc is not among them: on the main menu it ends the kiosk, and the run with it; under the
// service manager a new kiosk starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tour {

class RandomKeys {
 public:
  explicit RandomKeys(std::uint64_t seed);

  // The next key as the tour's script has it: "wait=SECONDS" and the key's name.
  std::vector<std::string> Next();

 private:
  std::uint64_t Draw();
  double Uniform(double low, double high);

  std::uint64_t state_;
};

// Every key name the draws come from, each as often as it is drawn in the long run.
std::vector<std::string_view> RandomKeyPool();

}  // namespace tour
