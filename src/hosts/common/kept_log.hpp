// A log kept across runs, as a booth's kiosk writes it: lines are added to what is there,
// never replacing it.
//
// Only a regular file (or a path where nothing is yet) is ever rotated: once it holds
// limits.bytes or more it is renamed PATH.1 (PATH.1 to PATH.2, and so on up to
// PATH.<limits.keptFiles>, the oldest dropped) and a new PATH is begun; the file is flushed to
// disk before the renames and its folder after them, so that a power cut leaves the old file
// or the new one. A device, a FIFO, a socket or a link is written as it is and never renamed;
// a folder is refused.
//
// Each line goes out whole, so the log always ends on a line boundary: a line that the disk
// took only part of is taken back. The first line that cannot be written (a full disk, a
// reader that went away) is said once on standard error, and the log is written no more;
// its writer goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hosts {

struct LogRotation {
  std::uint64_t bytes = 4u << 20;
  int keptFiles = 4;
};

class KeptLog {
 public:
  explicit KeptLog(LogRotation rotation = {}) : rotation_(rotation) {}
  KeptLog(const KeptLog&) = delete;
  KeptLog& operator=(const KeptLog&) = delete;
  ~KeptLog();

  // Opens path to add lines to it; false after one line on standard error when it cannot be
  // written.
  bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // Adds line and its newline.
  void Write(std::string_view line);

 private:
  bool OpenFile();
  void Rotate();
  void Fail(int error);
  void Close();

  LogRotation rotation_;
  std::string path_;
  int fd_ = -1;
  bool rotates_ = false;  // a regular file of its own at path_
  std::uint64_t size_ = 0;
};

}  // namespace hosts
