// DOS and the program's run-time support: files for reading in the current directory, the
// heap, interrupt vectors through INT 21h functions 35h and 25h, the Ctrl+Break flag, the
// time of day, and the steps that run when the program ends.
//
// A file that cannot be opened is no error: the open says so. Once a file is open, a failing
// size query, seek, read or close ends the program with "Runtime error N" on standard error
// and exit status N, after the end steps have run (100 for a short read). An exhausted heap
// ends it the same way with 203.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/chips/interrupts.hpp"
#include "pc/time_of_day.hpp"

namespace pc::dos {

inline constexpr int kErrorDiskRead = 100;
inline constexpr int kErrorFileNotOpen = 103;
inline constexpr int kErrorHeapOverflow = 203;

// The current directory, in which files are opened by bare name; set by the host.
void SetCurrentDirectory(std::string path);
const std::string& CurrentDirectory();

using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;

// Opens name for reading, in the current directory. As on a FAT disk, a name matches a file
// whatever the letter case. kNoFile when there is no such file or it cannot be read.
FileHandle OpenForReading(std::string_view name);
// The size as DOS gives it, in 32 bits; a host file of 4 GiB or more (which no FAT disk
// holds) gives the largest size, not its size wrapped round to a small one.
std::uint32_t FileSize(FileHandle file);
// Any 32-bit position is accepted; reading beyond the end comes up short.
void Seek(FileHandle file, std::uint32_t position);
// Reads exactly count bytes or ends the program with error 100.
void BlockRead(FileHandle file, void* buffer, std::uint32_t count);
void Close(FileHandle file);

// The heap: the free conventional memory of a 640 KiB machine.
inline constexpr std::size_t kDefaultHeapSize = 400 * 1024;
void* Allocate(std::size_t size);
void Free(void* block, std::size_t size);
std::size_t HeapFree();
void SetHeapSize(std::size_t bytes);

// INT 21h function 35h and 25h.
InterruptRoutine GetInterruptVector(std::uint8_t number);
void SetInterruptVector(std::uint8_t number, InterruptRoutine routine);

// INT 21h function 33h: DOS's Ctrl+Break checking.
void SetBreakFlag(bool on);

// INT 21h function 2Ch, from the BIOS tick count.
TimeOfDay GetTime();

// Steps run when the program ends, the latest added first; also at a run-time error.
using ExitProcedure = void (*)();
void AddExitProcedure(ExitProcedure procedure);
void RemoveExitProcedure(ExitProcedure procedure);

// Ends the program: end steps, then the machine stops with status.
[[noreturn]] void Terminate(int status);
// Ends it through a run-time error: end steps, "Runtime error N", status N.
[[noreturn]] void RunTimeError(int code);

void Reset();

}  // namespace pc::dos
