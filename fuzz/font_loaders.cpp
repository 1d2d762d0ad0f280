// Font files of any content through the glyph store's loaders and the glyph lookups.
//
// Input: one byte of choices, with bit 3 two bytes of size change, then the file's bytes.
//   bits 0-1  the file: 0 "HSpe.Fnt", 1 "Special.Fnt", 2 "HanJa.Fnt", 3 all three
//   bit 2     put a "HWP Font Editor" header before the bytes
//   bit 3     repeat the bytes up to the size the file would be accepted with, plus the size
//             change (-32,768 to 32,767, little-endian), so that both sides of each size rule
//             are reached
//   bits 4-7  for "Special.Fnt" with bit 3: 37,792 + 2,048 x this many data bytes
// A file under 32 bytes ends the program by design (tested elsewhere), so files are padded
// to 32 bytes. Hanja codes are only drawn where their position lies inside the file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_machine.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/hanja_and_symbols.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "pc/board.hpp"
#include "pc/dos/dos.hpp"

namespace {

const char* const kNames[] = {"HSpe.Fnt", "Special.Fnt", "HanJa.Fnt"};

std::vector<std::uint8_t> FileBytes(int which, std::uint8_t choices, int change,
                                    const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file;
  if ((choices & 4) != 0) {
    file.assign(hangul::FontHeaderSignature.begin(), hangul::FontHeaderSignature.end());
    file.resize(hangul::FontHeaderSize, 0x20);
  }
  std::size_t wanted = size;
  if ((choices & 8) != 0) {
    const std::size_t accepted[] = {hangul::SymbolDataSize,
                                    hangul::SpecialDataSizeMin + 2048u * (choices >> 4),
                                    hangul::HanjaDataSize};
    wanted = static_cast<std::size_t>(
        std::max<std::int64_t>(static_cast<std::int64_t>(accepted[which]) + change, 0));
  }
  // The input repeated up to the wanted size: one copy of it, then the copied part doubled.
  const std::size_t start = file.size();
  file.resize(start + wanted, 0);
  std::size_t filled = size == 0 ? wanted : std::min(size, wanted);
  if (size > 0 && filled > 0) std::memcpy(file.data() + start, data, filled);
  while (filled < wanted) {
    const std::size_t n = std::min(filled, wanted - filled);
    std::memcpy(file.data() + start + filled, file.data() + start, n);
    filled += n;
  }
  if (file.size() < hangul::FontHeaderSize) file.resize(hangul::FontHeaderSize, 0);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t choices = data[0];
  int change = 0;
  ++data;
  --size;
  if ((choices & 8) != 0) {
    if (size < 2) return 0;
    change = static_cast<std::int16_t>(data[0] | data[1] << 8);
    data += 2;
    size -= 2;
  }
  // The machine is powered on once; each input starts with fresh DOS state (no open files,
  // the whole heap free).
  static fuzz::FuzzHost host;
  static const bool poweredOn = [] {
    pc::PowerOn(host);
    return true;
  }();
  (void)poweredOn;
  pc::dos::Reset();
  pc::dos::SetCurrentDirectory(fuzz::MemoryFolder().string());

  const int which = choices & 3;
  for (int i = 0; i < 3; ++i) {
    if (which != 3 && which != i) {
      fuzz::RemoveFile(kNames[i]);
      continue;
    }
    const std::vector<std::uint8_t> file = FileBytes(i, choices, change, data, size);
    fuzz::WriteFile(kNames[i], file.data(), file.size());
  }

  hangul::InitGlyphStore();
  std::uint8_t glyph[32];
  for (int second = 0; second < 256; ++second) {
    hangul::SymbolGlyph(static_cast<std::uint8_t>(second), glyph);
    for (int lead = 0xD8; lead <= 0xDF; ++lead) {
      hangul::SpecialGlyph(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(second),
                           glyph);
    }
  }
  hangul::TextStyle.hanjaOn = 1;
  const int lowest = hangul::GlyphStore.hanjaHeaderSkip != 0 ? -1 : 0;
  for (std::size_t i = 0; i + 1 < size && i < 63; i += 2) {
    const std::uint8_t lead = static_cast<std::uint8_t>(0xE0 + data[i] % 26);
    const std::uint8_t second = data[i + 1];
    const int number = (lead - 0xE0) * 188 + hangul::SecondByteColumn(second);
    if (number < lowest || number > 4887) continue;
    hangul::HanjaGlyph(lead, second, glyph);
  }
  hangul::FreeGlyphStore();
  return 0;
}
