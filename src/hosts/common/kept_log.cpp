#include "hosts/common/kept_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace hosts {

namespace {

// The folder that holds path, for flushing the renames in it.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void FlushFolder(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

KeptLog::~KeptLog() {
  Close();
}

bool KeptLog::Open(const std::string& path) {
  Close();
  path_ = path;
  if (!OpenFile()) return false;
  if (rotates_ && size_ >= rotation_.bytes) Rotate();
  return IsOpen();
}

bool KeptLog::OpenFile() {
  // Not blocking on a FIFO that nobody reads yet: that is an error at once instead.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
               0644);
  if (fd_ < 0) {
    const int error = errno;
    if (error == EISDIR) {
      std::fprintf(stderr, "kiosk: the log %s is a folder; running without a log\n", path_.c_str());
    } else {
      std::fprintf(stderr, "kiosk: cannot write the log %s (%s); running without a log\n",
                   path_.c_str(),
                   error == ENXIO ? "a FIFO that nobody reads" : std::strerror(error));
    }
    return false;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  struct stat opened {};
  struct stat named {};
  // Rotated only when the name itself is that regular file, not a link to one.
  rotates_ = ::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode) &&
             ::lstat(path_.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
             named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
  size_ = rotates_ ? static_cast<std::uint64_t>(opened.st_size) : 0;
  // A pipe whose reader went away fails the write instead of ending the process.
  if (!S_ISREG(opened.st_mode)) std::signal(SIGPIPE, SIG_IGN);
  return true;
}

void KeptLog::Write(std::string_view line) {
  if (fd_ < 0) return;
  std::string text(line);
  text += '\n';
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int error = n < 0 ? errno : ENOSPC;
    if (written > 0 && rotates_) {
      // The part of the line that the disk took is taken back.
      struct stat st {};
      if (::fstat(fd_, &st) == 0 && static_cast<std::uint64_t>(st.st_size) >= written) {
        static_cast<void>(::ftruncate(fd_, st.st_size - static_cast<off_t>(written)));
      }
    }
    Fail(error);
    return;
  }
  size_ += text.size();
  if (rotates_ && size_ >= rotation_.bytes) Rotate();
}

void KeptLog::Rotate() {
  ::fsync(fd_);
  Close();
  for (int k = rotation_.keptFiles; k >= 1; --k) {
    const std::string from = k == 1 ? path_ : path_ + "." + std::to_string(k - 1);
    const std::string to = path_ + "." + std::to_string(k);
    // Only regular files move: whatever else has one of these names stays as it is.
    if (!IsRegularFile(from) || (::access(to.c_str(), F_OK) == 0 && !IsRegularFile(to))) {
      continue;
    }
    ::rename(from.c_str(), to.c_str());
  }
  if (rotation_.keptFiles < 1) ::unlink(path_.c_str());
  FlushFolder(path_);
  if (!OpenFile() || size_ < rotation_.bytes) return;
  // Not moved (another kind of file in the way): it goes on growing rather than being lost.
  std::fprintf(stderr, "kiosk: the log %s could not be rotated; adding to it\n", path_.c_str());
  rotates_ = false;
}

void KeptLog::Fail(int error) {
  std::fprintf(stderr, "kiosk: the log %s can no longer be written (%s); going on without it\n",
               path_.c_str(), std::strerror(error));
  Close();
}

void KeptLog::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace hosts
