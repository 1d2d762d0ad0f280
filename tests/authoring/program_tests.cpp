// kiosk-picture as a person runs it: its exit statuses and messages, never a half-written or
// spoilt output, the preview against kiosk-tour's own screenshot, and legibility: a folder of
// converted photos passes kiosk-tour --check where ImageMagick's conversions of the same
// photo do not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kiosk/presentation/screen_colours.hpp"
#include "support/test_machine.hpp"
#include "tour/tour_run.hpp"

namespace {

namespace fs = std::filesystem;

// What one run of the program left: its exit status, or -1 if the command did not end by exiting,
// and all it wrote to standard error.
struct ProgramRun {
  int status = -1;
  std::string err;
};

// Reads in binary, so picture bytes come through unchanged. A file that cannot be opened gives an
// empty string, just as an empty file does.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Input(const std::string& name) {
  return std::string(AUTHORING_INPUTS_DIR) + "/" + name;
}

// A fresh folder of the test output.
std::string Folder(const std::string& name) {
  // Files of an earlier run would spoil the checks that something does not exist, so the folder is
  // emptied first. Two tests must not use the same name, and the "picture-" prefix is spelled out
  // again in one case of the same-file test.
  const std::string dir = kiosk_test::TestOutputDir() + "/picture-" + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The arguments go to a shell as they stand, so callers put quotes around their paths. Standard
// output is thrown away; standard error goes to errFile, which is overwritten by each run and read
// back once the program has ended.
ProgramRun Picture(const std::string& arguments, const std::string& errFile) {
  const std::string command = std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk-picture " +
                              arguments + " >/dev/null 2>'" + errFile + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(errFile)};
}

// Looks for ".part" anywhere in the names directly inside the folder; subfolders are not searched.
bool LeftoverParts(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".part") != std::string::npos) return true;
  }
  return false;
}

// The arguments with OUT, where it stands, as the quoted path.
std::string WithOutput(std::string arguments, const std::string& out) {
  // Only the first OUT is replaced, so nothing ahead of the placeholder may contain those three
  // capitals. Arguments without it pass unchanged, which the cases with no output or with an
  // output of their own rely on.
  const std::size_t at = arguments.find("OUT");
  if (at != std::string::npos) arguments.replace(at, 3, "'" + out + "'");
  return arguments;
}

// One command line that must fail, with its exit status and a piece of the message expected on
// standard error. In these cases 64 goes with wrong arguments, 66 with a file that cannot be read
// or used, and 65 with a texts file that was read but has an error in it.
struct RefusalCase {
  const char* name;
  std::string arguments;  // OUT is the output file, already holding "old"
  int status;
  const char* says;
};

TEST(PictureProgramTest, RefusesWithAClearMessageAndLeavesTheOutputAsItWas) {
  const std::string dir = Folder("refusals");
  std::ofstream(dir + "/notes.txt") << "not a picture at all\n";
  std::ofstream(dir + "/notes.pcx") << std::string(2000, 'x');
  std::ofstream(dir + "/empty.png").flush();
  // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does
  // here, so a program that simply opened its input would hang the test.
  ASSERT_EQ(::mkfifo((dir + "/pipe.png").c_str(), 0600), 0);
  const std::string gif = Slurp(Input("format.gif"));
  std::ofstream(dir + "/cut.gif", std::ios::binary) << gif.substr(0, gif.size() / 2);
  const std::string photo = "'" + Input("photo.jpg") + "'";
  // The bad character stands on the third line behind 21 others: 20 up to the blank after the last
  // 0, then the quote. Its four UTF-8 bytes count as one character at column 22, which gives the
  // 3:22 expected below. Changing this text means changing that position.
  std::ofstream(dir + "/faulty.txt")
      << "[MainMenu]\npicture = SEA.PCX\nline = 1 1 15 1 0 0 \"\xF0\x9D\x84\x9E\"\n";
  const RefusalCase cases[] = {
      {"missing input", "'" + dir + "/absent.jpg' OUT", 66, "cannot read"},
      {"cut-short JPEG", "'" + Input("truncated.jpg") + "' OUT", 66, "ends before its image"},
      {"not a picture", "'" + dir + "/notes.txt' OUT", 66, "cannot read"},
      {"unknown screen", "--screen Lobby " + photo + " OUT", 64, "no screen named Lobby"},
      {"unknown fit", "--fit round " + photo + " OUT", 64, "--fit is cover, contain or stretch"},
      {"dither above 1", "--dither 2 " + photo + " OUT", 64, "--dither is a level from 0 to 1"},
      {"dither not a number", "--dither nan " + photo + " OUT", 64, "--dither is a level"},
      {"colours not a number", "--colours nan " + photo + " OUT", 64, "--colours is a whole"},
      {"output not a PCX", photo + " '" + dir + "/out.png'", 64, "is not named .PCX"},
      {"empty input", "'" + dir + "/empty.png' OUT", 66, "the file is empty"},
      {"a FIFO, never opened to wait for a writer", "'" + dir + "/pipe.png' OUT", 66,
       "cannot read"},
      {"cut-short GIF", "'" + dir + "/cut.gif' OUT", 66, "GIF file ends before"},
      {"one colour", "--colours 1 " + photo + " OUT", 64, "--colours is a whole number"},
      {"no output named", photo, 64, "give the input picture and the output"},
      {"option without value", photo + " OUT --screen", 64, "--screen needs a value"},
      {"unknown option", "--colour 8 " + photo + " OUT", 64, "unknown option --colour"},
      {"preview without screen", "--preview p.png " + photo + " OUT", 64,
       "--preview needs --screen"},
      {"texts without screen", "--texts '" + dir + "/faulty.txt' " + photo + " OUT", 64,
       "--texts needs --screen"},
      {"texts file missing", "--screen MainMenu --texts '" + dir + "/absent.txt' " + photo + " OUT",
       66, "cannot read the texts file"},
      {"texts file the kiosk refuses",
       "--screen MainMenu --texts '" + dir + "/faulty.txt' " + photo + " OUT", 65,
       "faulty.txt:3:22: '\xF0\x9D\x84\x9E' has no glyph"},
      {"template not a PCX",
       "--screen MainMenu --template '" + dir + "/notes.pcx' " + photo + " OUT", 66,
       "is not a PCX picture"},
  };
  for (const RefusalCase& c : cases) {
    const std::string out = dir + "/out.pcx";
    // Written afresh for every case, so damage done by one cannot be blamed on the next, and any
    // write to the output shows as a change from "old".
    std::ofstream(out) << "old";
    const ProgramRun run = Picture(WithOutput(c.arguments, out), dir + "/stderr");
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos)
        << c.name << " wants '" << c.says << "': " << run.err;
    // The status alone would not show a program that emptied or replaced the output before it
    // noticed the fault.
    EXPECT_EQ(Slurp(out), "old") << c.name;
    EXPECT_FALSE(LeftoverParts(dir)) << c.name;
  }
  // An output that cannot be written: status 73, nothing left behind.
  const ProgramRun run = Picture(photo + " '" + dir + "/no-such-folder/out.pcx'", dir + "/stderr");
  EXPECT_EQ(run.status, 73) << run.err;
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  // A missing output folder is an error to report, not something the program may create.
  EXPECT_FALSE(fs::exists(dir + "/no-such-folder"));
  EXPECT_FALSE(LeftoverParts(dir));
}

// An output that is the input, the template or the other output, by name or through a link,
// is refused before anything is read, and every file stays as it was.
TEST(PictureProgramTest, NeverWritesOverItsOwnInputs) {
  const std::string dir = Folder("same-file");
  const std::string photo = dir + "/photo.jpg";
  const std::string pcx = dir + "/in.PCX";
  fs::copy_file(Input("photo.jpg"), photo);
  fs::copy_file(tour_test::DemoDir() + "/SEA.PCX", pcx);
  // The links reach the same files under other names, so comparing path strings would not find
  // them. The hard link is the hardest to tell: it is an ordinary directory entry that shares only
  // the file itself with in.PCX.
  fs::create_symlink(pcx, dir + "/link.PCX");
  fs::create_hard_link(pcx, dir + "/hard.PCX");
  fs::create_symlink(photo, dir + "/photo-link.png");
  // Copies of both files as they were before any run; each case is compared with them.
  const std::string photoBytes = Slurp(photo), pcxBytes = Slurp(pcx);
  struct SameCase {
    const char* name;
    std::string arguments;
    const char* says;
  };
  // Holds the opening quote and the folder, so each use adds just the file name and the closing
  // quote: q + "in.PCX' " becomes one quoted path and a blank.
  const std::string q = "'" + dir + "/";
  const SameCase cases[] = {
      {"output is the input", q + "in.PCX' " + q + "in.PCX'", "the output"},
      {"output is the input by another path", q + "in.PCX' " + q + "../picture-same-file/in.PCX'",
       "is the input"},
      {"output links to the input", q + "in.PCX' " + q + "link.PCX'", "is the input"},
      {"output is a hard link of the input", q + "in.PCX' " + q + "hard.PCX'", "is the input"},
      {"output is the template",
       "--screen MainMenu --template " + q + "in.PCX' " + q + "photo.jpg' " + q + "in.PCX'",
       "is the template"},
      {"preview is the input",
       "--screen MainMenu --preview " + q + "photo.jpg' " + q + "photo.jpg' " + q + "out.PCX'",
       "the preview"},
      {"preview links to the input",
       "--screen MainMenu --preview " + q + "photo-link.png' " + q + "photo.jpg' " + q + "out.PCX'",
       "is the input"},
      {"preview is the output",
       "--screen MainMenu --preview " + q + "in.PCX' " + q + "photo.jpg' " + q + "in.PCX'",
       "is the output"},
  };
  for (const SameCase& c : cases) {
    const ProgramRun run = Picture(c.arguments, dir + "/stderr");
    EXPECT_EQ(run.status, 64) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(Slurp(photo), photoBytes) << c.name;
    EXPECT_EQ(Slurp(pcx), pcxBytes) << c.name;
    // In the preview cases out.PCX is a valid output of its own, yet it must not appear either:
    // the whole command is refused, not just the preview.
    EXPECT_FALSE(fs::exists(dir + "/out.PCX")) << c.name;
    // A finished file renamed over the link would replace the link and leave in.PCX unchanged,
    // which the byte comparison above cannot notice.
    EXPECT_TRUE(fs::is_symlink(dir + "/link.PCX")) << c.name;
  }
}

// Names the kiosk's way: a screen in any letter case, an output named .pcx in lower case,
// and an output whose name is as long as a name can be (255 bytes), with nothing left beside.
TEST(PictureProgramTest, TakesScreensInAnyCaseAndTheLongestNames) {
  const std::string dir = Folder("names");
  // 251 letters and ".PCX" make 255 bytes. A temporary name formed by adding ".part" to it would
  // need 260, more than a file name may have, so the program cannot rely on that here.
  const std::string longest = dir + "/" + std::string(251, 'a') + ".PCX";
  // The first two cases give the screen's name in other letter cases; the third gives the file
  // name of a picture instead.
  for (const std::string& arguments :
       {"--screen mainmenu '" + Input("one.png") + "' '" + dir + "/sea.pcx'",
        "--screen GROUPPAGE2 '" + Input("one.png") + "' '" + longest + "'",
        "--screen sea.pcx '" + Input("one.png") + "' '" + dir + "/SEA.PCX'"}) {
    const ProgramRun run = Picture(arguments, dir + "/stderr");
    EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
  }
  // A PCX file has a 128-byte header and, with 256 colours, ends in a marker byte and 768 bytes of
  // palette. Anything beyond that sum is image data.
  EXPECT_GT(fs::file_size(longest), 128u + 769u);
  EXPECT_FALSE(LeftoverParts(dir));
}

// An image inside the reader's limits but larger than the memory the process may take: a
// line and status 66, not an escaped exception. Sanitizers reserve far more address space
// than any such limit allows, so it runs only without them.
TEST(PictureProgramTest, RunningOutOfMemoryIsAnInputThatCannotBeRead) {
#if defined(__SANITIZE_ADDRESS__)
  // GCC announces AddressSanitizer with a macro, Clang through __has_feature. The Clang test is
  // nested because a preprocessor without __has_feature could not parse the call in the same
  // condition.
  GTEST_SKIP() << "address space is limited only without AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "address space is limited only without AddressSanitizer";
#endif
#endif
  const std::string dir = Folder("memory");
  // ulimit -v counts in KiB, so this allows roughly 293 MiB of address space. The limit is set in
  // the child shell and leaves the test process alone; exec then puts the program in the shell's
  // place, so the status read below is the program's own.
  const std::string command = "ulimit -v 300000; exec '" + std::string(KIOSK_BINARY_DIR) +
                              "/src/app/kiosk-picture' '" + Input("big.png") + "' '" + dir +
                              "/out.PCX' 2>'" + dir + "/stderr'";
  const int raw = std::system(command.c_str());
  const std::string err = Slurp(dir + "/stderr");
  // An uncaught exception would abort the program, and its status would then not be 66.
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 66) << err;
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir + "/out.PCX"));
  EXPECT_FALSE(LeftoverParts(dir));
}

TEST(PictureProgramTest, ReplacesAnOutputWholeAndTakesOnePixel) {
  const std::string dir = Folder("replace");
  const std::string out = dir + "/SEA.PCX";
  std::ofstream(out) << "old";
  const ProgramRun run =
      Picture("--screen MainMenu '" + Input("one.png") + "' '" + out + "'", dir + "/stderr");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string pcx = Slurp(out);
  // Stops the test before the lines below index into a file that is too short; for an empty one,
  // size() - 769 would wrap round to a huge number.
  ASSERT_GT(pcx.size(), 128u + 769u);
  // 0x0A is the first byte of every PCX file, and 0x0C, 769 bytes before the end, announces the
  // 256-colour palette.
  EXPECT_EQ(static_cast<unsigned char>(pcx[0]), 0x0A);
  EXPECT_EQ(static_cast<unsigned char>(pcx[pcx.size() - 769]), 0x0C);
  EXPECT_FALSE(LeftoverParts(dir));
  // The permissions are masked to the one bit in question, so the result does not depend on the
  // umask's effect on the others.
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::owner_read, fs::perms::owner_read);
  // The kiosk's own check takes it.
  const tour_test::TourRun check = tour_test::Tour("picture-one-pixel", dir, "--check");
  // The folder has one picture only, so the status of the whole check is not tested, just that no
  // error names this picture or its screen.
  EXPECT_EQ(check.out.find("error: SEA.PCX"), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("error: MainMenu"), std::string::npos) << check.out;
}

// --template: the reserved entries take that file's colours, the others the photo's.
TEST(PictureProgramTest, ATemplateGivesTheReservedEntriesItsColours) {
  const std::string dir = Folder("template");
  std::string logo = Slurp(tour_test::DemoDir() + "/Logo.PCX");
  ASSERT_GT(logo.size(), 769u);
  // The palette is the last 768 bytes, three to an entry, so entry 60 starts 180 bytes in. A level
  // of 32 is stored as 32 << 2 = 128 and comes back with >> 2.
  const std::size_t palette = logo.size() - 768;
  // Entry 60, behind NameMeaningPage's text, becomes a mid gray of level 32.
  for (int k = 0; k < 3; ++k) logo[palette + 60 * 3 + k] = static_cast<char>(32 << 2);
  std::ofstream(dir + "/template.pcx", std::ios::binary) << logo;
  const std::string out = dir + "/Logo.PCX";
  const ProgramRun run = Picture("--screen NameMeaningPage --template '" + dir +
                                     "/template.pcx' '" + Input("photo.jpg") + "' '" + out + "'",
                                 dir + "/stderr");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string made = Slurp(out);
  ASSERT_GT(made.size(), 769u);
  const std::size_t madePalette = made.size() - 768;
  const presentation::ScreenColours screen = presentation::FindScreenColours("NameMeaningPage");
  // With an empty list the loop below would compare nothing and the test would pass.
  ASSERT_FALSE(screen.indices.empty());
  for (const std::uint8_t index : screen.indices) {
    for (int k = 0; k < 3; ++k) {
      // Both hold 6-bit levels as 8-bit components.
      EXPECT_EQ(static_cast<unsigned char>(made[madePalette + index * 3u + k]) >> 2,
                static_cast<unsigned char>(logo[palette + index * 3u + k]) >> 2)
          << "reserved colour " << int(index) << " component " << k;
    }
  }
  // The loop would not notice if 60 were missing from the screen's list. This line ties the result
  // to the altered template, since 32 was written there by this test.
  EXPECT_EQ(static_cast<unsigned char>(made[madePalette + 60 * 3]) >> 2, 32);
}

// The preview is what kiosk-tour shows of the same picture on the same screen.
TEST(PictureProgramTest, PreviewIsTheTourScreenshotOfTheScreen) {
  // A screen and the keys that bring kiosk-tour to it, so that it takes a shot of that screen on
  // the way.
  struct PreviewCase {
    const char* screen;
    const char* keys;
  };
  for (const PreviewCase& c :
       {PreviewCase{"MainMenu", "Esc"}, PreviewCase{"MembersMenu", "2 Space Esc"},
        PreviewCase{"GroupPage2", "2 2 Space Esc"}}) {
    const presentation::ScreenColours screen = presentation::FindScreenColours(c.screen);
    const std::string dir = Folder(std::string("preview-") + c.screen);
    // The pictures get a folder of their own, which is handed to the tour; the preview and the
    // captured messages stay outside it.
    const std::string pictures = dir + "/pictures";
    fs::create_directories(pictures);
    // The output must have the file name that the screen itself uses, or the tour would not show
    // this picture there.
    const std::string out = pictures + "/" + std::string(screen.picture);
    const ProgramRun run = Picture("--screen " + std::string(c.screen) + " --preview '" + dir +
                                       "/preview.png' '" + Input("photo.jpg") + "' '" + out + "'",
                                   dir + "/stderr");
    ASSERT_EQ(run.status, 0) << c.screen << ": " << run.err;
    const auto preview = tour_test::ReadPng(dir + "/preview.png");
    ASSERT_TRUE(preview) << c.screen;
    EXPECT_FALSE(fs::exists(dir + "/preview.png.part"));

    const tour_test::TourRun tour =
        tour_test::Tour(std::string("preview-") + c.screen, pictures, c.keys);
    std::string shot;
    // Shots are named with a number, a hyphen and the screen, as in 002-VisitorsPage.png. The
    // hyphen and the extension are part of the search, so a longer name that merely contains this
    // one does not match. If several match, the last one listed is used.
    for (const std::string& file : tour_test::FilesIn(tour.dir + "/shots")) {
      if (file.find("-" + std::string(c.screen) + ".png") != std::string::npos) shot = file;
    }
    ASSERT_FALSE(shot.empty()) << "the tour took no shot of " << c.screen;
    const auto expected = tour_test::ReadPng(tour.dir + "/shots/" + shot);
    ASSERT_TRUE(expected);
    ASSERT_EQ(preview->width, expected->width);
    ASSERT_EQ(preview->height, expected->height);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would try to print both pixel arrays when they
    // differ.
    EXPECT_TRUE(preview->pixels == expected->pixels)
        << c.screen << ": the preview differs from " << shot;
  }
}

// A screen that only the booth's texts file has: kiosk-picture finds the file in the pictures
// folder (or is given it), knows the screen, and previews it as kiosk-tour shows it.
TEST(PictureProgramTest, KnowsTheScreensOfTheBoothsTextsFile) {
  const std::string dir = Folder("booth-screen");
  // A copy, because the test adds a texts file and a picture to the folder and the demo must stay
  // as it is for the other tests.
  const std::string pictures = tour_test::CopyOfDemo("picture-booth-screen");
  ASSERT_EQ(std::system(("'" + std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk-text' --export '" +
                         pictures + "' >/dev/null")
                            .c_str()),
            0);
  std::string text = Slurp(pictures + "/BOOTH.TXT");
  const std::string before = "line = 20 20 10 1 0 0";
  // The new item is placed by searching for this line of the exported text. If the built-in texts
  // change, the test stops here; otherwise replace() would throw on a position that was not found.
  ASSERT_NE(text.find(before), std::string::npos);
  // The found line is put back after the new one, so the menu gains an item and loses nothing. The
  // section added below defines the screen that the item names.
  text.replace(text.find(before), before.size(),
               "item 4 VisitorsPage = 20 12 15 1 0 0 \"(4)    Guests   \"\n" + before);
  text += "\n[VisitorsPage]\npicture = VISIT.PCX\nline = 9 4 0 60 20 150 \"Thank you!\"\n";
  std::ofstream(pictures + "/BOOTH.TXT", std::ios::binary) << text;
  // The copy has another name and lies in another folder, so in the next run the screen can be
  // known only through --texts.
  fs::copy_file(pictures + "/BOOTH.TXT", dir + "/elsewhere.txt");

  const ProgramRun given = Picture("--screen VisitorsPage --texts '" + dir + "/elsewhere.txt' '" +
                                       Input("photo.jpg") + "' '" + dir + "/VISIT.PCX'",
                                   dir + "/stderr");
  EXPECT_EQ(given.status, 0) << given.err;
  // The same screen without --texts: the output folder has the texts only as elsewhere.txt, a name
  // the program is not expected to pick up by itself.
  const ProgramRun builtIn =
      Picture("--screen VisitorsPage '" + Input("photo.jpg") + "' '" + dir + "/OTHER.PCX'",
              dir + "/stderr");
  EXPECT_EQ(builtIn.status, 64) << "a folder without the file has only the built-in screens";

  // Here the output goes into the folder that holds BOOTH.TXT and no --texts is given, so the
  // program has to find the file there. The screen is named by its picture, in lower case.
  const ProgramRun run = Picture("--screen visit.pcx --preview '" + dir + "/preview.png' '" +
                                     Input("photo.jpg") + "' '" + pictures + "/VISIT.PCX'",
                                 dir + "/stderr");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto preview = tour_test::ReadPng(dir + "/preview.png");
  // Key 4 is the menu item inserted above, so this run also shows that kiosk-tour accepts the
  // edited texts.
  const tour_test::TourRun tour = tour_test::Tour("picture-booth-screen", pictures, "4 Space Esc");
  const auto expected = tour_test::ReadPng(tour.dir + "/shots/002-VisitorsPage.png");
  ASSERT_TRUE(preview && expected);
  EXPECT_TRUE(preview->pixels == expected->pixels);
}

// Every screen's picture converted from one photo, by kiosk-picture for its screen or by
// ImageMagick's plain 256-colour conversion, into a folder of its own.
std::string ConvertedFolder(const std::string& name, const std::string& photo, bool imageMagick) {
  const std::string dir = Folder(name);
  for (const auto& screen : presentation::AllScreenColours()) {
    const std::string out = dir + "/" + std::string(screen.picture);
    if (imageMagick) {
      // The ^ makes the photo cover 640x480 and -extent then crops it around the centre: 1000x600
      // becomes 800x480 and loses 80 columns on each side. The PCX: prefix sets the format
      // whatever the file name is.
      const std::string command =
          "/usr/bin/convert '" + Input(photo) +
          "' -resize '640x480^' -gravity center -extent 640x480 -colors 256 'PCX:" + out + "'";
      // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
      // function that returns a string. A failed conversion is recorded and the loop goes on.
      EXPECT_EQ(std::system(command.c_str()), 0) << command;
    } else {
      // The messages go to a file beside the folder, not in it, so the folder that kiosk-tour
      // checks holds pictures only.
      const ProgramRun run =
          Picture("--screen " + std::string(screen.name) + " '" + Input(photo) + "' '" + out + "'",
                  dir + ".stderr");
      EXPECT_EQ(run.status, 0) << screen.name << ": " << run.err;
    }
  }
  return dir;
}

TEST(PictureProgramTest, SaysTheContrastsAreTheTemplatesAndNamesTheWeakOnes) {
  const std::string dir = Folder("contrast-report");
  const std::string demo = tour_test::DemoDir();
  ASSERT_FALSE(demo.empty());
  // A template whose colour 60, behind NameMeaningPage's black lines, is a grey of level 25.
  std::string bytes = Slurp(demo + "/Logo.PCX");
  // Entry 60 again starts 180 bytes into the last 768. Level 25 is stored as 25 << 2 = 100 in all
  // three components, which makes it a neutral grey.
  const std::size_t palette = bytes.size() - 768;
  for (int k = 0; k < 3; ++k) bytes[palette + 60 * 3 + k] = static_cast<char>(25 << 2);
  std::ofstream(dir + "/grey.pcx", std::ios::binary) << bytes;
  // The report is what the program prints on standard output. Picture() discards that, so this
  // test builds its own command and lets standard error through.
  const std::string out = dir + "/report.txt";
  // The same photo and screen run twice, first with the kiosk's own colours and then with the grey
  // template, so the template is the only difference between the two reports.
  for (const bool weak : {false, true}) {
    const std::string command = std::string(KIOSK_BINARY_DIR) +
                                "/src/app/kiosk-picture --screen NameMeaningPage " +
                                (weak ? "--template '" + dir + "/grey.pcx' " : std::string()) +
                                "'" + Input("photo.jpg") + "' '" + dir + "/OUT.PCX' >'" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string report = Slurp(out);
    EXPECT_NE(report.find(weak ? "kept from " + dir + "/grey.pcx" : "kept from the kiosk's"),
              std::string::npos)
        << report;
    const bool warned =
        report.find(
            "warning: NameMeaningPage: text line 7 is colour 0 on colour 60, a contrast "
            "of 3.") != std::string::npos;
    // Tested in both directions: a missing warning fails the weak run, and a needless one fails
    // the other. The text searched for ends at the decimal point, so any contrast from 3.0 up to
    // but not including 4 is accepted.
    EXPECT_EQ(warned, weak) << report;
  }
}

TEST(PictureProgramTest, ConvertedPhotosPassTheCheckWhereImageMagicksFailOnEveryScreen) {
  // misty.jpg has few, close colours, like a photo of fog or of the sea under cloud: any
  // two entries of a palette made for it alone are alike.
  const tour_test::TourRun ours = tour_test::Tour(
      "picture-legible-ours", ConvertedFolder("legible-ours", "misty.jpg", false), "--check");
  EXPECT_EQ(ours.status, 0) << ours.out;
  // The summary line is required as well as the status, which shows that the check ran to its end
  // and counted no errors.
  EXPECT_NE(ours.out.find("kiosk-tour --check: 0 errors"), std::string::npos) << ours.out;

  const tour_test::TourRun theirs =
      tour_test::Tour("picture-legible-imagemagick",
                      ConvertedFolder("legible-imagemagick", "misty.jpg", true), "--check");
  // The same photo must fail without kiosk-picture's work on the colours; otherwise the pass above
  // would prove nothing about it.
  EXPECT_EQ(theirs.status, 1) << theirs.out;
  for (const auto& screen : presentation::AllScreenColours()) {
    // One bad screen is enough for status 1, so each screen is looked up in the report by itself.
    // The colon after the name keeps it from matching a longer name that begins the same way.
    EXPECT_NE(theirs.out.find("error: " + std::string(screen.name) + ": "), std::string::npos)
        << screen.name << " passed with ImageMagick's picture:\n"
        << theirs.out;
  }

  // A colourful photo: ours passes too.
  const tour_test::TourRun colourful =
      tour_test::Tour("picture-legible-colourful",
                      ConvertedFolder("legible-colourful", "photo.jpg", false), "--check");
  EXPECT_EQ(colourful.status, 0) << colourful.out;
}

}  // namespace
