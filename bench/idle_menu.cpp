// The main menu left alone for 60 seconds of virtual time on a machine without a VESA BIOS,
// where nothing is drawn and the guest only polls: kiosk-tour --no-vesa wait=60 Esc. The
// headless host moves the clock straight on to each tick, so this takes a small part of a
// second however little the guest draws.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The build tree: this program lives in <build>/bench.
fs::path BuildDir() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

int Run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The virtual time of the log's last line, in milliseconds.
long LastEventMs(const fs::path& log) {
  std::ifstream in(log);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  return last.starts_with("{\"t\":") ? std::stol(last.substr(5)) : -1;
}

void BM_IdleMenuWithoutVesa(benchmark::State& state) {
  const fs::path tour = BuildDir() / "src/app/kiosk-tour";
  const fs::path pictures = BuildDir() / "demo";
  const fs::path log = fs::temp_directory_path() / "kiosk-idle-menu-bench.jsonl";
  if (!fs::exists(tour)) {
    state.SkipWithError("needs the built kiosk-tour");
    return;
  }
  for (auto _ : state) {
    const int status = Run({tour.string(), "--dir", pictures.string(), "--no-vesa", "--log",
                            log.string(), "wait=60", "Esc"});
    if (status != 0) {
      state.SkipWithError("kiosk-tour did not end with status 0");
      return;
    }
  }
  // Esc is typed at 60 s of virtual time and ends the kiosk at once.
  const long lastMs = LastEventMs(log);
  fs::remove(log);
  if (lastMs < 60'000) {
    state.SkipWithError("the run ended before 60 virtual seconds");
    return;
  }
  state.counters["virtualSeconds"] = static_cast<double>(lastMs) / 1000.0;
}
BENCHMARK(BM_IdleMenuWithoutVesa)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
