/*
 * Finds, reads and judges the presentation's pictures in a plain folder, with its findings on
 * standard error. ReportPictureProblems walks the list from tour::ScreenPictures, fetches each
 * distinct picture through ReadPictureFile and passes the bytes to tour::JudgePictureFile for a
 * verdict. ReadPictureFile relies on FindFile to settle which entry a name means.
 * PictureFolderReadable looks at the folder alone, and nothing is kept between calls.
 */
#include "app/picture_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "app/tour_check.hpp"

namespace app {

namespace {

// The path of name in folder: the exact name when it is a file, else the first entry equal to
// it whatever the letter case, as the kiosk's DOS finds its files.
std::string FindFile(const std::string& folder, std::string_view name) {
  const std::string exact = folder + "/" + std::string(name);
  struct stat info {};
  if (::stat(exact.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return exact;
  DIR* dir = ::opendir(folder.c_str());
  // An unreadable folder gives the exact path back, so the failure shows when the caller opens it.
  if (dir == nullptr) return exact;
  std::string found = exact;
  const std::string wanted(name);
  while (const dirent* entry = ::readdir(dir)) {
    // readdir promises no order, so of two entries that differ only in case either may be taken.
    if (::strcasecmp(entry->d_name, wanted.c_str()) == 0) {
      found = folder + "/" + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

bool PictureFolderReadable(const std::string& folder, std::string_view program) {
  const int p = static_cast<int>(program.size());
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    std::fprintf(stderr, "%.*s: no such folder %s (%s)\n", p, program.data(), folder.c_str(),
                 std::strerror(errno));
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    std::fprintf(stderr, "%.*s: %s is not a folder\n", p, program.data(), folder.c_str());
    return false;
  }
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    std::fprintf(stderr, "%.*s: cannot read the folder %s (%s)\n", p, program.data(),
                 folder.c_str(), std::strerror(errno));
    return false;
  }
  ::closedir(dir);
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& folder,
                                                         std::string_view name, std::size_t limit) {
  const std::string path = FindFile(folder, name);
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO. The fstat below
  // then turns down what is not a regular file, and as it asks the descriptor, its answer holds
  // for the very file that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // One byte past the limit is enough to tell a file that is too large: with a limit of 1000, a
  // file of 5000 bytes comes back as 1001, so callers compare size() with the limit.
  std::vector<std::uint8_t> bytes(
      std::min<std::size_t>(static_cast<std::size_t>(info.st_size), limit + 1));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A file that shrank after fstat ends the loop early; the cut leaves no zero bytes posing as
  // data.
  bytes.resize(got);
  return bytes;
}

int ReportPictureProblems(const std::string& folder) {
  int problems = 0;
  std::set<std::string_view> seen;
  for (const auto& [screen, picture] : tour::ScreenPictures()) {
    // Screens may share a picture; it is read and counted once, under the first screen that names
    // it.
    if (!seen.insert(picture).second) continue;
    const int s = static_cast<int>(screen.size());
    const int n = static_cast<int>(picture.size());
    const auto bytes = ReadPictureFile(folder, picture, kLargestPicture);
    if (!bytes) {
      std::fprintf(stderr, "kiosk: picture %.*s (%.*s) is missing from %s\n", n, picture.data(), s,
                   screen.data(), folder.c_str());
      ++problems;
      continue;
    }
    if (bytes->size() > kLargestPicture) {
      std::fprintf(stderr,
                   "kiosk: picture %.*s (%.*s) is larger than any 640 x 480 PCX can be; convert "
                   "it with kiosk-picture\n",
                   n, picture.data(), s, screen.data());
      ++problems;
      continue;
    }
    const tour::PictureJudgement judged = tour::JudgePictureFile(*bytes);
    if (judged.error.empty()) continue;
    std::fprintf(stderr, "kiosk: picture %.*s (%.*s) %s\n", n, picture.data(), s, screen.data(),
                 judged.error.c_str());
    ++problems;
  }
  return problems;
}

}  // namespace app
