/*
 * Checks the DOS services for files, heap, exit procedures, interrupt vectors and time of day on
 * an emulated machine. The file tests build a folder of their own, fill it with bytes that can be
 * worked out from their position, and power on with that folder as the current directory before
 * opening anything. Calls that end the program run in the child process of a death test, where the
 * exit code and the text on stderr show how it ended.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "pc/board.hpp"
#include "pc/chips/interrupts.hpp"
#include "pc/dos/dos.hpp"
#include "pc/host.hpp"
#include "support/test_machine.hpp"

namespace {

namespace dos = pc::dos;

// Removes what an earlier run left before creating the folder. Names must differ between tests, as
// a second call with the same name deletes the first one's files.
std::string MakeDir(const std::string& name) {
  const std::string dir = kiosk_test::TestOutputDir() + "/dos-" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Byte i holds i modulo 256, so byte 300 is 44 and a reader can check any stretch without a copy
// of the file.
void WriteFile(const std::string& path, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(i));
}

hosts::HeadlessOptions InDir(const std::string& dir) {
  hosts::HeadlessOptions options;
  options.directory = dir;
  return options;
}

TEST(DosTest, FilesOpenByNameWhateverTheLetterCase) {
  const std::string dir = MakeDir("case");
  WriteFile(dir + "/SEA2.PCX", 10);
  kiosk_test::PowerOnMachine(InDir(dir));
  const dos::FileHandle file = dos::OpenForReading("Sea2.PCX");
  ASSERT_NE(file, dos::kNoFile);
  EXPECT_EQ(dos::FileSize(file), 10u);
  std::uint8_t bytes[4] = {};
  // Four bytes from position 6 end exactly at the file's 10 bytes, so this is not yet a short
  // read.
  dos::Seek(file, 6);
  dos::BlockRead(file, bytes, 4);
  EXPECT_EQ(bytes[0], 6);
  EXPECT_EQ(bytes[3], 9);
  dos::Close(file);
  EXPECT_EQ(dos::OpenForReading("Missing.PCX"), dos::kNoFile);
  EXPECT_EQ(dos::OpenForReading("."), dos::kNoFile);  // a directory is not a file
}

// A sparse host file past 4 GiB: its size is the largest DOS can give, so a reader that
// checks sizes refuses it, rather than the size wrapped to the 100 bytes past 4 GiB.
TEST(DosTest, AFileOf4GiBOrMoreHasTheLargestSize) {
  const std::string dir = MakeDir("huge");
  {
    // The inner scope closes the stream, so the file has its full size before DOS opens it.
    std::ofstream huge(dir + "/HUGE.BIN", std::ios::binary);
    // Seeking to 4 GiB + 99 and putting one byte gives a size of 4 GiB + 100, whose low 32 bits
    // are 100.
    huge.seekp((std::int64_t{1} << 32) + 99);
    huge.put('x');
  }
  kiosk_test::PowerOnMachine(InDir(dir));
  const dos::FileHandle file = dos::OpenForReading("HUGE.BIN");
  ASSERT_NE(file, dos::kNoFile);
  EXPECT_EQ(dos::FileSize(file), 0xFFFF'FFFFu);
  dos::Close(file);
}

// A host whose files arrive when the guest opens them: each name it is told of is written
// into its folder, which it makes the current directory then.
class FetchingHost final : public pc::Host {
 public:
  explicit FetchingHost(std::string dir) : dir_(std::move(dir)) {}
  pc::TimeOfDay StartTime() override { return {10, 0, 0, 0}; }
  pc::Nanoseconds Advance(pc::Nanoseconds now) override { return now + 1'000'000; }
  void Opening(std::string_view name) override {
    // Stores a copy, as the view need not outlive the call.
    opened.emplace_back(name);
    if (name != "ABSENT.BIN") WriteFile(dir_ + "/" + std::string(name), 3);
    dos::SetCurrentDirectory(dir_);
  }
  std::vector<std::string> opened;

 private:
  std::string dir_;
};

TEST(DosTest, TheHostIsToldOfEachFileBeforeItIsLookedFor) {
  const std::string dir = MakeDir("fetched");
  FetchingHost host(dir);
  pc::PowerOn(host);
  // The current directory is now an empty one. SEA.PCX can be found only if Opening runs first,
  // writes the file and switches to the host's folder.
  dos::SetCurrentDirectory(MakeDir("elsewhere"));
  const dos::FileHandle file = dos::OpenForReading("SEA.PCX");
  ASSERT_NE(file, dos::kNoFile);
  EXPECT_EQ(dos::FileSize(file), 3u);
  dos::Close(file);
  EXPECT_EQ(dos::OpenForReading("ABSENT.BIN"), dos::kNoFile);
  // The host is told of a name even when the open then fails.
  EXPECT_EQ(host.opened, (std::vector<std::string>{"SEA.PCX", "ABSENT.BIN"}));
  kiosk_test::PowerOnMachine(InDir(dir));  // on a host that outlives this test
}

TEST(DosTest, ReadsGiveTheFilesBytesWhateverTheirOrderAndSize) {
  const std::string dir = MakeDir("reads");
  constexpr std::uint32_t kSize = 200'000;  // past three 64 KiB read-aheads
  WriteFile(dir + "/DATA.BIN", kSize);
  kiosk_test::PowerOnMachine(InDir(dir));
  const dos::FileHandle file = dos::OpenForReading("DATA.BIN");
  ASSERT_NE(file, dos::kNoFile);
  struct Read {
    // A position past the end of the file serves as the mark, since no real seek here uses it.
    std::uint32_t seekTo;  // kSize + 1: no seek, on from where the last read ended
    std::uint32_t count;
  } const reads[] = {
      {100'000, 32},  {kSize + 1, 1024}, {kSize + 1, 70'000}, {5, 3},
      {kSize + 1, 1}, {0, 1024},         {1021, 1024},        {2042, 1024},
      {65'530, 12},   {131'000, 69'000}, {199'999, 1},        {300, 150'000},
  };
  std::uint32_t position = 0;
  // Every read ends within the file, some exactly at its end (131000 + 69000 = 200000), because a
  // short read would end the whole test program.
  for (const Read& r : reads) {
    if (r.seekTo <= kSize) {
      dos::Seek(file, r.seekTo);
      position = r.seekTo;
    }
    std::vector<std::uint8_t> bytes(r.count);
    dos::BlockRead(file, bytes.data(), r.count);
    for (std::uint32_t i = 0; i < r.count; ++i) {
      ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(position + i))
          << "byte " << i << " of " << r.count << " read at " << position;
    }
    // Follows the file position for the reads without a seek: after 32 bytes at 100000, the next
    // one is expected to start at 100032.
    position += r.count;
  }
  dos::Close(file);
}

void Announce() {
  std::fprintf(stderr, "end step\n");
}

// The pattern is anchored at both ends, so the end step's line must come first, the error second,
// and nothing else may be printed. Status 0 would mean that BlockRead returned after finding 10 of
// its 32 bytes.
TEST(DosDeathTest, AShortReadEndsWithRuntimeError100AfterTheEndSteps) {
  const std::string dir = MakeDir("short");
  WriteFile(dir + "/TEN.BIN", 10);
  EXPECT_EXIT(
      {
        kiosk_test::PowerOnMachine(InDir(dir));
        dos::AddExitProcedure(Announce);
        const dos::FileHandle file = dos::OpenForReading("TEN.BIN");
        std::uint8_t bytes[32];
        dos::BlockRead(file, bytes, 32);
        std::exit(0);
      },
      ::testing::ExitedWithCode(100), "^end step\nRuntime error 100\n$");
}

TEST(DosDeathTest, ReadingBeyondTheEndAfterASeekIsAShortRead) {
  const std::string dir = MakeDir("seek");
  WriteFile(dir + "/TEN.BIN", 10);
  EXPECT_EXIT(
      {
        kiosk_test::PowerOnMachine(InDir(dir));
        const dos::FileHandle file = dos::OpenForReading("TEN.BIN");
        dos::Seek(file, 0xFFFFFDE0u);  // a negative position passed as 32 bits
        std::uint8_t bytes[32];
        dos::BlockRead(file, bytes, 32);
        std::exit(0);
      },
      ::testing::ExitedWithCode(100), "Runtime error 100");
}

// The first block leaves 400 of the 1000 bytes, too few for the second 600, so the program ends
// inside that call and the lines after it are not reached.
TEST(DosDeathTest, AnExhaustedHeapEndsWithRuntimeError203) {
  EXPECT_EXIT(
      {
        kiosk_test::PowerOnMachine();
        dos::SetHeapSize(1000);
        void* block = dos::Allocate(600);
        dos::Allocate(600);
        dos::Free(block, 600);
        std::exit(0);
      },
      ::testing::ExitedWithCode(203), "Runtime error 203");
}

TEST(DosTest, TheHeapGivesBackWhatIsFreed) {
  kiosk_test::PowerOnMachine();
  // The free space is compared with this starting value, so the test does not depend on the size
  // of the heap.
  const std::size_t free = dos::HeapFree();
  void* block = dos::Allocate(1000);
  EXPECT_EQ(dos::HeapFree(), free - 1000);
  dos::Free(block, 1000);
  EXPECT_EQ(dos::HeapFree(), free);
}

void First() {
  std::fputs("first ", stderr);
}
void Second() {
  std::fputs("second ", stderr);
}

// Second was added last and so runs first. The anchored pattern also shows that each step runs
// just once.
TEST(DosDeathTest, EndStepsRunLatestFirstAtTheEnd) {
  EXPECT_EXIT(
      {
        kiosk_test::PowerOnMachine();
        dos::AddExitProcedure(First);
        dos::AddExitProcedure(Second);
        dos::Terminate(0);
      },
      ::testing::ExitedWithCode(0), "^second first $");
}

// Does nothing; the test only compares its address.
void Marker() {}

TEST(DosTest, VectorsAreReadAndSetThroughDos) {
  kiosk_test::PowerOnMachine();
  // Vector 9 is the keyboard interrupt, which has a real routine after power-on.
  const pc::InterruptRoutine bios = dos::GetInterruptVector(9);
  EXPECT_NE(bios, pc::interrupts::Ignore);
  dos::SetInterruptVector(9, Marker);
  EXPECT_EQ(dos::GetInterruptVector(9), Marker);
  dos::SetInterruptVector(9, bios);
  // Read from the interrupt table directly, to show that the DOS calls work on that same table.
  EXPECT_EQ(pc::interrupts::Vector(9), bios);
}

TEST(DosTest, TheTimeOfDayFollowsTheTickCount) {
  hosts::HeadlessOptions options;
  options.startTime = {13, 45, 30, 0};
  kiosk_test::PowerOnMachine(options);
  const pc::TimeOfDay time = dos::GetTime();
  EXPECT_EQ(time.hour, 13);
  EXPECT_EQ(time.minute, 45);
  // 13:45:30 is 49530 s, or 901768.56 ticks. Only the whole 901768 are counted, which is 49529.97
  // s, still in second 29.
  EXPECT_EQ(time.second, 29);  // the tick count lags by a fraction of a tick
}

}  // namespace
