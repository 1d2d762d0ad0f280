#include "pc/dos/dos.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "events/events.hpp"
#include "pc/bios/bios_data.hpp"
#include "pc/chips/timer.hpp"
#include "pc/clock.hpp"
#include "pc/host.hpp"
#include "pc/power_off.hpp"
#include "pc/publish.hpp"
#include "pc/speed.hpp"

namespace pc::dos {

namespace {

constexpr int kMaxFiles = 15;  // DOS's FILES=20 less the five standard handles

// Reads go through a buffer of their own: the picture loader reads 1 KiB windows that
// overlap by three bytes, and each would otherwise cost the host a seek and a read. Only a
// read that carries on where the buffer ends reads ahead; the first read of a file, or one
// after a seek elsewhere, takes only what it asks for (a Hanja glyph is 32 bytes).
constexpr std::size_t kReadAhead = 64 * 1024;

struct OpenFile {
  int descriptor = -1;
  std::uint32_t position = 0;              // the file pointer DOS keeps
  std::unique_ptr<std::uint8_t[]> buffer;  // allocated when first needed, never cleared
  std::size_t bufferSize = 0;
  std::uint64_t bufferAt = 0;    // the file offset of buffer[0]
  std::size_t bufferLength = 0;  // bytes of the buffer that hold the file
};

// Makes room for at least size bytes in f's buffer.
void Reserve(OpenFile& f, std::size_t size) {
  if (f.bufferSize >= size) return;
  f.buffer.reset(new std::uint8_t[size]);
  f.bufferSize = size;
}

std::string currentDirectory = ".";
std::array<OpenFile, kMaxFiles> files{};
std::size_t heapSize = kDefaultHeapSize;
std::size_t heapUsed = 0;
bool breakFlag = true;
std::vector<ExitProcedure> exitProcedures;
bool ending = false;

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The path of name in the current directory; a FAT disk matches names whatever their case.
std::string Resolve(std::string_view name) {
  std::string exact = currentDirectory + "/" + std::string(name);
  if (IsRegularFile(exact) || name.find('/') != std::string_view::npos) return exact;
  DIR* dir = ::opendir(currentDirectory.c_str());
  if (dir == nullptr) return exact;
  std::string found = exact;
  const std::string wanted(name);
  while (const dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, wanted.c_str()) == 0) {
      found = currentDirectory + "/" + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

OpenFile& Checked(FileHandle file) {
  if (file < 0 || file >= kMaxFiles || files[file].descriptor < 0) {
    RunTimeError(kErrorFileNotOpen);
  }
  return files[file];
}

// Up to count bytes at offset; fewer only at the end of the file.
std::size_t ReadAt(int descriptor, std::uint8_t* into, std::size_t count, std::uint64_t offset) {
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n =
        ::pread(descriptor, into + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RunTimeError(kErrorDiskRead);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

void SetCurrentDirectory(std::string path) {
  currentDirectory = std::move(path);
}
const std::string& CurrentDirectory() {
  return currentDirectory;
}

FileHandle OpenForReading(std::string_view name) {
  Charge(speed::kDosCall);
  if (HasHost()) CurrentHost().Opening(name);
  const std::string path = Resolve(name);
  if (!IsRegularFile(path)) return kNoFile;
  for (int i = 0; i < kMaxFiles; ++i) {
    if (files[i].descriptor >= 0) continue;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return kNoFile;
    files[i] = OpenFile{};
    files[i].descriptor = descriptor;
    return i;
  }
  return kNoFile;  // too many open files: DOS refuses the open
}

std::uint32_t FileSize(FileHandle file) {
  OpenFile& f = Checked(file);
  Charge(speed::kDosCall);
  struct stat info {};
  if (::fstat(f.descriptor, &info) != 0) RunTimeError(kErrorDiskRead);
  constexpr auto kLargest = std::numeric_limits<std::uint32_t>::max();
  return info.st_size > static_cast<off_t>(kLargest) ? kLargest
                                                     : static_cast<std::uint32_t>(info.st_size);
}

void Seek(FileHandle file, std::uint32_t position) {
  OpenFile& f = Checked(file);
  Charge(speed::kDosCall);
  f.position = position;
}

void BlockRead(FileHandle file, void* buffer, std::uint32_t count) {
  OpenFile& f = Checked(file);
  Charge(speed::kDosCall + static_cast<Nanoseconds>(count) * speed::kDiskByte);
  auto* into = static_cast<std::uint8_t*>(buffer);
  std::uint64_t at = f.position;
  std::size_t wanted = count;
  while (wanted > 0) {
    if (at >= f.bufferAt && at < f.bufferAt + f.bufferLength) {
      const std::size_t n = std::min<std::size_t>(wanted, f.bufferAt + f.bufferLength - at);
      std::memcpy(into, f.buffer.get() + (at - f.bufferAt), n);
      into += n;
      at += n;
      wanted -= n;
      continue;
    }
    const bool onwards = f.bufferLength > 0 && at == f.bufferAt + f.bufferLength;
    const std::size_t size = onwards ? std::max(wanted, kReadAhead) : wanted;
    Reserve(f, size);
    f.bufferAt = at;
    f.bufferLength = ReadAt(f.descriptor, f.buffer.get(), size, at);
    if (f.bufferLength == 0) break;  // the end of the file
  }
  f.position = static_cast<std::uint32_t>(at);
  if (wanted > 0) RunTimeError(kErrorDiskRead);
}

void Close(FileHandle file) {
  OpenFile& f = Checked(file);
  Charge(speed::kDosCall);
  const int result = ::close(f.descriptor);
  f = OpenFile{};
  if (result != 0) RunTimeError(kErrorDiskRead);
}

void* Allocate(std::size_t size) {
  if (size > heapSize - heapUsed) RunTimeError(kErrorHeapOverflow);
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) RunTimeError(kErrorHeapOverflow);
  heapUsed += size;
  return block;
}

void Free(void* block, std::size_t size) {
  if (block == nullptr) return;
  std::free(block);
  heapUsed -= std::min(size, heapUsed);
}

std::size_t HeapFree() {
  return heapSize - heapUsed;
}
void SetHeapSize(std::size_t bytes) {
  heapSize = bytes;
}

InterruptRoutine GetInterruptVector(std::uint8_t number) {
  Charge(speed::kPortAccess);
  return interrupts::Vector(number);
}

void SetInterruptVector(std::uint8_t number, InterruptRoutine routine) {
  Charge(speed::kPortAccess);
  interrupts::SetVector(number, routine);
}

void SetBreakFlag(bool on) {
  breakFlag = on;
}

TimeOfDay GetTime() {
  const std::uint32_t ticks = bios_data::ReadTickCount();
  const std::int64_t centiseconds =
      static_cast<std::int64_t>(ticks) * timer::kDivisor * 100 / timer::kInputHz;
  TimeOfDay time;
  time.hundredths = static_cast<std::uint8_t>(centiseconds % 100);
  const std::int64_t seconds = centiseconds / 100;
  time.second = static_cast<std::uint8_t>(seconds % 60);
  time.minute = static_cast<std::uint8_t>(seconds / 60 % 60);
  time.hour = static_cast<std::uint8_t>(seconds / 3600 % 24);
  return time;
}

void AddExitProcedure(ExitProcedure procedure) {
  exitProcedures.push_back(procedure);
}

void RemoveExitProcedure(ExitProcedure procedure) {
  const auto it = std::find(exitProcedures.rbegin(), exitProcedures.rend(), procedure);
  if (it != exitProcedures.rend()) exitProcedures.erase(std::next(it).base());
}

namespace {
void RunExitProcedures() {
  while (!exitProcedures.empty()) {
    const ExitProcedure procedure = exitProcedures.back();
    exitProcedures.pop_back();
    procedure();
  }
}
}  // namespace

void Terminate(int status) {
  if (!ending) {
    ending = true;
    RunExitProcedures();
  }
  pc::Publish(events::Exit{status});
  PowerOff(status);
}

void RunTimeError(int code) {
  pc::Publish(events::RuntimeError{code});
  if (!ending) {
    ending = true;  // an error inside an end step does not run the end steps again
    RunExitProcedures();
  }
  std::fprintf(stderr, "Runtime error %d\n", code);
  pc::Publish(events::Exit{code});
  PowerOff(code);
}

void Reset() {
  for (OpenFile& f : files) {
    if (f.descriptor >= 0) ::close(f.descriptor);
    f = OpenFile{};
  }
  heapSize = kDefaultHeapSize;
  heapUsed = 0;
  breakFlag = true;
  exitProcedures.clear();
  ending = false;
}

}  // namespace pc::dos
