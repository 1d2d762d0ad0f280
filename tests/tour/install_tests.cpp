// cmake --install into a fresh prefix: the programs, the demo pictures, the systemd units
// and the operator's documentation land where GNUInstallDirs puts them, and the installed
// kiosk-tour tours every screen from the installed pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/test_machine.hpp"
#include "tour/tour_run.hpp"

namespace {

namespace fs = std::filesystem;
using kiosk_test::All;
namespace events = events;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(InstallTest, TheInstalledTourShowsEveryScreenFromTheInstalledPictures) {
  const fs::path prefix = kiosk_test::TestOutputDir() + "/install-prefix";
  fs::remove_all(prefix);
  const std::string command = std::string("'") + KIOSK_CMAKE_COMMAND + "' --install '" +
                              KIOSK_BINARY_DIR + "' --prefix '" + prefix.string() + "' >'" +
                              prefix.string() + ".out' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(prefix.string() + ".out");

  const fs::path pictures = prefix / "share/kiosk/pictures";
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin/kiosk-tour"));
  if (fs::exists(std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk")) {
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/kiosk"));
  }
  EXPECT_EQ(tour_test::FilesIn(pictures.string()).size(), 13u);
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/doc/kiosk/README.md"));
  for (const char* unit :
       {"lib/systemd/user/kiosk.service", "lib/systemd/system/kiosk-console.service"}) {
    SCOPED_TRACE(unit);
    const std::string text = ReadText(prefix / unit);
    // The units start the installed kiosk in booth mode on the installed pictures, and always
    // again.
    EXPECT_NE(text.find((prefix / "bin/kiosk").string() + " --booth --dir " + pictures.string()),
              std::string::npos)
        << text;
    for (const char* line : {"Restart=always", "Type=notify", "WatchdogSec="}) {
      EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
    }
  }

  // The build tree may go: the installed tour runs from its own folder on its own pictures.
  const tour_test::TourRun run =
      tour_test::TourWith((prefix / "bin/kiosk-tour").string(), "installed", pictures.string(),
                          tour_test::WholeTreeKeys());
  EXPECT_EQ(run.status, 0) << run.dir;
  EXPECT_TRUE(All<events::PictureFailed>(run.events).empty());
  std::set<std::string> opened;
  for (const auto& e : All<events::PictureOpened>(run.events)) opened.insert(e->name);
  EXPECT_EQ(opened.size(), 13u);
  std::set<std::string> screens;
  for (const auto& e : All<events::ScreenShown>(run.events)) screens.insert(e->name);
  EXPECT_EQ(screens.size(), 13u);
}

}  // namespace
