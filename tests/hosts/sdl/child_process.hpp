// Programs the host tests start: with their own environment, working directory and output
// files, waited for with a time limit, and ended if they outlive the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host_test {

struct ChildOptions {
  std::vector<std::string> arguments;                             // the program first
  std::map<std::string, std::optional<std::string>> environment;  // nullopt removes a variable
  std::string directory;   // the working directory; the test's own when empty
  std::string outputPath;  // standard output and error; /dev/null when empty
};

class Child {
 public:
  explicit Child(const ChildOptions& options);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The exit status, or nothing when it has not ended within the limit (or died by a signal:
  // then -signal).
  std::optional<int> Wait(std::chrono::milliseconds limit);
  bool Running();
  void Signal(int number);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end (at most limit) and returns its exit status, -1 when it did not
// end or could not start.
int RunToEnd(const ChildOptions& options, std::chrono::milliseconds limit);

// The full path of a program on PATH, or "" when there is none.
std::string FindProgram(const std::string& name);

std::string ReadFile(const std::string& path);

}  // namespace host_test
