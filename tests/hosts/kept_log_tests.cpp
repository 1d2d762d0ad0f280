// The kiosk's kept log: lines added across runs, rotation by size and count of regular files
// only, and a log that can no longer be written said once, ending on a line boundary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/kept_log.hpp"
#include "support/test_machine.hpp"

namespace {

namespace fs = std::filesystem;
using hosts::KeptLog;
using hosts::LogRotation;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Line(int n) {
  return "{\"line\":" + std::to_string(n) + ",\"padding\":\"" + std::string(20, 'x') + "\"}";
}

class KeptLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = kiosk_test::TestOutputDir() + "/kept-log-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  std::string dir_;
};

TEST_F(KeptLogTest, EachRunAddsToTheFileInsteadOfReplacingIt) {
  const std::string path = dir_ + "/events.jsonl";
  for (int run = 0; run < 3; ++run) {
    KeptLog log;
    ASSERT_TRUE(log.Open(path));
    log.Write(Line(2 * run));
    log.Write(Line(2 * run + 1));
  }
  std::string expected;
  for (int n = 0; n < 6; ++n) expected += Line(n) + "\n";
  EXPECT_EQ(Read(path), expected);
  EXPECT_FALSE(fs::exists(path + ".1"));
}

TEST_F(KeptLogTest, ARegularFileIsRotatedBySizeKeepingTheNewestFilesAndEveryLineWhole) {
  const std::string path = dir_ + "/events.jsonl";
  const std::size_t lineBytes = Line(0).size() + 1;
  // Three lines to a file; the current one and two earlier ones are kept.
  const LogRotation rotation{3 * lineBytes, 2};
  {
    KeptLog log(rotation);
    ASSERT_TRUE(log.Open(path));
    for (int n = 0; n < 10; ++n) log.Write(Line(n));
  }
  // Rotated after lines 2, 5 and 8: lines 0-2 were dropped at the third rotation.
  EXPECT_EQ(Read(path), Line(9) + "\n");
  EXPECT_EQ(Read(path + ".1"), Line(6) + "\n" + Line(7) + "\n" + Line(8) + "\n");
  EXPECT_EQ(Read(path + ".2"), Line(3) + "\n" + Line(4) + "\n" + Line(5) + "\n");
  EXPECT_FALSE(fs::exists(path + ".3"));
  // A run that starts on a file already at the limit rotates it first.
  {
    KeptLog log(LogRotation{lineBytes, 2});
    ASSERT_TRUE(log.Open(path));
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(Read(path + ".1"), Line(9) + "\n");
  }
}

// What is at the path decides: only a regular file (or nothing) is ever renamed.
TEST_F(KeptLogTest, OnlyARegularFileIsRotatedAndAFolderIsRefused) {
  struct Case {
    const char* what;
    bool opens;
    bool rotated;  // the file at the path is renamed once it passes the limit
  };
  const std::size_t lineBytes = Line(0).size() + 1;
  for (const Case& c :
       {Case{"nothing", true, true}, Case{"a regular file", true, true},
        Case{"a link to a regular file", true, false}, Case{"the null device", true, false},
        Case{"a FIFO", true, false}, Case{"a folder", false, false}}) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    const std::string path = what == "the null device" ? "/dev/null" : dir_ + "/log-" + what;
    const std::string target = dir_ + "/target-" + what;
    int reader = -1;
    if (what == "a regular file") std::ofstream(path) << "";
    if (what == "a link to a regular file") {
      std::ofstream(target) << "";
      fs::create_symlink(target, path);
    }
    if (what == "a FIFO") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(reader, 0);
    }
    if (what == "a folder") fs::create_directories(path + "/inside");
    const auto before = fs::symlink_status(path).type();

    ::testing::internal::CaptureStderr();
    {
      KeptLog log(LogRotation{lineBytes, 3});
      EXPECT_EQ(log.Open(path), c.opens);
      for (int n = 0; n < 3; ++n) log.Write(Line(n));
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (c.opens) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_EQ(said, "kiosk: the log " + path + " is a folder; running without a log\n");
    }
    EXPECT_EQ(fs::exists(path + ".1"), c.rotated);
    if (what != "nothing") {
      EXPECT_EQ(fs::symlink_status(path).type(), before) << "what is at the path stays";
    }
    if (what == "a link to a regular file") {
      EXPECT_EQ(Read(target), Line(0) + "\n" + Line(1) + "\n" + Line(2) + "\n");
    }
    if (what == "a FIFO") {
      char buffer[512] = {};
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0),
                Line(0) + "\n" + Line(1) + "\n" + Line(2) + "\n");
      ::close(reader);
    }
    if (what == "a folder") {
      EXPECT_TRUE(fs::exists(path + "/inside"));
    }
  }
}

TEST_F(KeptLogTest, AFIFOThatNobodyReadsIsSaidAtOnceInsteadOfBlocking) {
  const std::string path = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  ::testing::internal::CaptureStderr();
  KeptLog log;
  EXPECT_FALSE(log.Open(path));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "kiosk: cannot write the log " + path +
                      " (a FIFO that nobody reads); running without a log\n");
}

// A full disk and a reader gone: one line on standard error, then nothing; the writer goes on.
TEST_F(KeptLogTest, ALogThatCanNoLongerBeWrittenIsSaidOnce) {
  struct Case {
    const char* what;
    const char* error;
  };
  for (const Case& c :
       {Case{"/dev/full", "No space left on device"}, Case{"a pipe gone", "Broken pipe"}}) {
    SCOPED_TRACE(c.what);
    std::string path = c.what;
    int pipeEnds[2] = {-1, -1};
    if (path == "a pipe gone") {
      ASSERT_EQ(::pipe(pipeEnds), 0);
      path = "/dev/fd/" + std::to_string(pipeEnds[1]);
    }
    ::testing::internal::CaptureStderr();
    {
      KeptLog log;
      ASSERT_TRUE(log.Open(path));
      if (pipeEnds[0] >= 0) ::close(pipeEnds[0]);  // the reader goes away
      for (int n = 0; n < 5; ++n) log.Write(Line(n));
      EXPECT_FALSE(log.IsOpen());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "kiosk: the log " + path + " can no longer be written (" + c.error +
                        "); going on without it\n");
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  }
}

// A disk that fills in the middle of a line (a file size limit stands in for it): the part of
// the line it took is taken back, so the file ends with the last whole line.
TEST_F(KeptLogTest, ADiskThatFillsMidLineLeavesTheFileEndingOnALineBoundary) {
  const std::string path = dir_ + "/events.jsonl";
  const std::size_t lineBytes = Line(0).size() + 1;
  const rlim_t limit = 3 * lineBytes + lineBytes / 2;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fsize{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) ::_exit(2);
    KeptLog log;
    if (!log.Open(path)) ::_exit(3);
    for (int n = 0; n < 6; ++n) log.Write(Line(n));
    ::_exit(log.IsOpen() ? 4 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the log was closed after the failed write";
  EXPECT_EQ(Read(path), Line(0) + "\n" + Line(1) + "\n" + Line(2) + "\n");
}

}  // namespace
