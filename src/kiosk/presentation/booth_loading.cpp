/*
 * Reads the named texts file through DOS and puts its booth in use if the whole file is without
 * fault. The built-in booth is set first, so each early return leaves a usable one. Once a name is
 * set, every outcome ends in one published TextsRead event, with either the faults or the counts
 * of screens and lines.
 */
#include "kiosk/presentation/booth_loading.hpp"

#include <vector>

#include "events/events.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/presentation/booth.hpp"
#include "kiosk/presentation/booth_file.hpp"
#include "pc/dos/dos.hpp"
#include "pc/publish.hpp"

namespace presentation {

namespace {

std::string boothFile;

}  // namespace

void SetBoothFile(std::string name) {
  boothFile = std::move(name);
}

void LoadBoothFile() {
  UseBuiltInBooth();
  if (boothFile.empty()) return;
  events::TextsRead read{boothFile, {}, 0, 0};
  const pc::dos::FileHandle file = pc::dos::OpenForReading(boothFile);
  if (file == pc::dos::kNoFile) {
    read.faults.push_back(boothFile + ":1:1: cannot be opened: check that it is readable");
    pc::Publish(read);
    return;
  }
  const std::uint32_t size = pc::dos::FileSize(file);
  // Checked before the buffer is made, so that an oversized file never takes the memory.
  if (size > kMaxBoothFileSize) {
    pc::dos::Close(file);
    read.faults.push_back(boothFile + ":1:1: " + TooLargeBoothFile(size));
    pc::Publish(read);
    return;
  }
  std::string text(size, '\0');
  if (size > 0) {
    pc::dos::Seek(file, 0);
    pc::dos::BlockRead(file, text.data(), size);
  }
  pc::dos::Close(file);
  BoothReading reading = ReadBoothFile(text, hangul::GlyphStore.specialsReady != 0);
  for (const BoothFault& fault : reading.faults) read.faults.push_back(Describe(boothFile, fault));
  // The counts are taken before the booth is moved into UseBooth, since a moved-from booth can no
  // longer be counted on to hold its screens.
  if (read.faults.empty()) {
    read.screens = static_cast<int>(reading.booth.screens.size());
    for (const BoothScreen& screen : reading.booth.screens) {
      read.lines += static_cast<int>(screen.lines.size());
    }
    UseBooth(std::move(reading.booth));
  }
  pc::Publish(read);
}

}  // namespace presentation
