/*
 * Runs a kiosk-tour program through the shell and gathers its exit status, standard output and
 * event log into a TourRun. Tour() picks the built program and leaves the work to TourWith(),
 * which gives each run name its own folder. The demo folder helpers and WholeTreeKeys() supply
 * what goes into a run. ReadPng() and PictureColours() bring screenshots and palettes to the same
 * packed colour form, so that tests can compare a pixel with a palette entry directly.
 */
#include "tour/tour_run.hpp"

#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kiosk/presentation/booth.hpp"
#include "support/event_log_reader.hpp"
#include "support/test_machine.hpp"

namespace tour_test {

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TourRun Tour(const std::string& name, const std::string& pictures, const std::string& arguments) {
  return TourWith(std::string(KIOSK_BINARY_DIR) + "/src/app/kiosk-tour", name, pictures, arguments);
}

TourRun TourWith(const std::string& program, const std::string& name, const std::string& pictures,
                 const std::string& arguments) {
  TourRun run;
  run.dir = kiosk_test::TestOutputDir() + "/tour-" + name;
  // Shots and logs of an earlier run would otherwise be counted with this one's. A second run
  // under the same name therefore erases the first one's files.
  fs::remove_all(run.dir);
  fs::create_directories(run.dir);
  const std::string log = run.dir + "/events.jsonl";
  // The paths are quoted to stay one word each, while the arguments are left bare for the shell to
  // split, so "wait=3 Esc" arrives as two.
  const std::string command = "'" + program + "' --dir '" + pictures + "' --shots '" + run.dir +
                              "/shots' --log '" + log + "' " + arguments + " >'" + run.dir +
                              "/stdout' 2>'" + run.dir + "/stderr'";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code. Anything but a normal exit becomes -1,
  // which no real exit code from 0 to 255 equals.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(run.dir + "/stdout");
  // If the program stopped before writing a log, nothing is read and the lists stay empty.
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (auto event = kiosk_test::ParseLogLine(line)) {
      run.events.push_back(std::move(*event));
    } else {
      run.unreadable.push_back(line);
    }
    // The line is moved from last, since parsing and the unreadable list still need its text.
    run.lines.push_back(std::move(line));
  }
  return run;
}

std::string DemoDir() {
  const std::string dir = std::string(KIOSK_BINARY_DIR) + "/demo";
  return fs::exists(dir + "/SEA.PCX") ? dir : "";
}

std::string CopyOfDemo(const std::string& name) {
  const std::string dir = kiosk_test::TestOutputDir() + "/pictures-" + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(DemoDir())) {
    fs::copy_file(entry.path(), dir + "/" + entry.path().filename().string());
  }
  return dir;
}

std::string WholeTreeKeys() {
  const presentation::Booth& booth = presentation::BuiltInBooth();
  std::string keys;
  for (std::size_t i = 1; i < booth.screens.size(); ++i) {
    if (!booth.screens[i].IsPage()) continue;
    for (const std::string& key : presentation::KeysTo(booth, static_cast<int>(i))) {
      keys += key + " ";
    }
    // Space ends the page's hold and brings back the main menu, where the next page's keys begin.
    keys += "Space ";
  }
  return keys + "Esc";
}

std::optional<hosts::Frame> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: three
  // bytes a pixel, whatever the file itself holds.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return std::nullopt;
  hosts::Frame frame;
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    frame.pixels[i] =
        static_cast<std::uint32_t>(rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2]);
  }
  return frame;
}

std::vector<std::uint32_t> PictureColours(const std::string& path) {
  const std::string file = Slurp(path);
  std::vector<std::uint32_t> colours;
  if (file.size() < 128 + 768) return colours;
  // The palette is the file's last 768 bytes, 256 entries of three, so it is found from the end
  // without decoding the image data.
  const std::size_t at = file.size() - 768;
  for (int i = 0; i < 256; ++i) {
    auto level = [&](int k) {
      // The DAC takes 6-bit levels, so 255 becomes 63 and 100 becomes 25. Without the unsigned
      // cast, a signed char of 255 would shift as -1 and come out as 255.
      return static_cast<std::uint8_t>(static_cast<unsigned char>(file[at + i * 3 + k]) >> 2);
    };
    colours.push_back(hosts::DacColour(level(0), level(1), level(2)));
  }
  return colours;
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (!fs::exists(dir)) return names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified. Sorting puts the shots in the order of their three-digit
  // numbers, with contact.png after them.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tour_test
