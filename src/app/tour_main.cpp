// kiosk-tour: the kiosk on the headless host, driven by a key script, leaving screenshots
// and an event log behind.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tour_options.hpp"
#include "platform/dos.hpp"
#include "platform/machine.hpp"
#include "presentation/main_menu.hpp"

namespace {

std::string ScreenName = "Start";
int shotNumber = 0;

std::string ShotPath(const std::string& dir) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", ++shotNumber);
  return dir + "/" + number + "-" + ScreenName + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<tour::Options> options =
      tour::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) return 2;
  if (!options->shotsDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options->shotsDir, error);
    if (error) {
      std::fprintf(stderr, "kiosk-tour: cannot make %s: %s\n", options->shotsDir.c_str(),
                   error.message().c_str());
      return 2;
    }
  }

  platform::HeadlessHost host(options->host);
  const std::string shotsDir = options->shotsDir;
  host.onEvent = [&host, shotsDir](std::string_view event,
                                   std::initializer_list<platform::trace::Field> fields) {
    if (event == "screen") {
      for (const auto& field : fields) {
        if (field.key == "name") ScreenName = std::string(field.text);
      }
    } else if (event == "key-wait-begin" && !shotsDir.empty()) {
      const std::string path = ShotPath(shotsDir);
      if (!platform::WritePng(host.Capture(), path)) {
        std::fprintf(stderr, "kiosk-tour: cannot write %s\n", path.c_str());
      }
    }
  };
  platform::PowerOn(host);
  platform::dos::Terminate(presentation::RunKiosk());
}
