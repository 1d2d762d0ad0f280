/*
 * Owns the single host the machine is powered on with, and picks the tests' output folder.
 */
#include "support/test_machine.hpp"

#include <cstdlib>
#include <filesystem>

#include "pc/board.hpp"

namespace kiosk_test {

namespace {
std::unique_ptr<hosts::HeadlessHost> host;
}

hosts::HeadlessHost& PowerOnMachine(const hosts::HeadlessOptions& options) {
  // Destroys any previous host, so references returned by earlier calls dangle.
  host = std::make_unique<hosts::HeadlessHost>(options);
  pc::PowerOn(*host);
  return *host;
}

std::string TestOutputDir() {
  const char* dir = std::getenv("KIOSK_TEST_OUTPUT_DIR");
  // The environment variable, when set, overrides the compiled-in folder.
  std::string path = dir != nullptr ? dir : KIOSK_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace kiosk_test
