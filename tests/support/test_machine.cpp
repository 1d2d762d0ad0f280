/*
 * Keeps one headless host per process, replaced at each power-on, and picks the output folder.
 */
#include "support/test_machine.hpp"

#include <cstdlib>
#include <filesystem>

#include "platform/machine.hpp"

namespace kiosk_test {

namespace {
std::unique_ptr<platform::HeadlessHost> host;
}

platform::HeadlessHost& PowerOnMachine(const platform::HeadlessOptions& options) {
  // The new host replaces the previous one, so references returned earlier end here.
  host = std::make_unique<platform::HeadlessHost>(options);
  platform::PowerOn(*host);
  return *host;
}

std::string TestOutputDir() {
  const char* dir = std::getenv("KIOSK_TEST_OUTPUT_DIR");
  std::string path = dir != nullptr ? dir : KIOSK_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace kiosk_test
