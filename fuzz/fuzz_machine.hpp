// What the fuzz targets share: a host that only keeps time, and a folder in memory for the
// files each input becomes.
//
// The files are read back through the DOS file functions (open by name, size, seek, block
// read) exactly as the kiosk reads its pictures and fonts; the folder lies on a memory file
// system (/dev/shm where there is one), so an input costs no disk writes.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "pc/host.hpp"

namespace fuzz {

// The machine's power-off, thrown back to the fuzz target instead of ending the process.
struct PoweredOff {
  int status;
};

// No frames, no log (it would grow with every input), a second of emulated time per sync.
class FuzzHost final : public pc::Host {
 public:
  pc::TimeOfDay StartTime() override { return {10, 0, 0, 0}; }
  pc::Nanoseconds Advance(pc::Nanoseconds now) override { return now + 1'000'000'000; }
  void PowerOff(int status) override { throw PoweredOff{status}; }
};

// A fresh folder, removed when the process ends. The path is never destroyed, so that the
// removal at exit (which runs after the destructors of statics made later) can still name it.
inline const std::filesystem::path& MemoryFolder() {
  static const std::filesystem::path* const folder = [] {
    std::error_code error;
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path parent =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "kiosk-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const auto* made = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(MemoryFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}

inline void WriteFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen((MemoryFolder() / name).c_str(), "wb");
  if (out == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  if (std::fclose(out) != 0) std::abort();
}

inline void RemoveFile(const char* name) {
  std::error_code ignored;
  std::filesystem::remove(MemoryFolder() / name, ignored);
}

}  // namespace fuzz
