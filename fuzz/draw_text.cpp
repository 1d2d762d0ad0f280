// DrawText with any text and any text style, on a store with all three font files.
//
// Input: latinOnly, hanjaOn, scaleX, scaleY, foreground, background, shadeColour, hangulSet,
// latinSet, effects, x (2 bytes), y (2 bytes), rowDelay (low 2 bits), then up to 255 bytes of
// text. Hanja codes whose glyph number lies outside the file end the program by design
// (tested elsewhere); a text with one is drawn with hanjaOn cleared.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_machine.hpp"
#include "kiosk/display/display_start.hpp"
#include "kiosk/display/raster.hpp"
#include "kiosk/display/video_modes.hpp"
#include "kiosk/hangul/glyph_store.hpp"
#include "kiosk/hangul/hanja_and_symbols.hpp"
#include "kiosk/hangul/text_renderer.hpp"
#include "kiosk/hangul/text_style.hpp"
#include "pc/board.hpp"
#include "pc/dos/dos.hpp"

namespace {

constexpr std::size_t kStyleBytes = 15;

void WriteFont(const char* name, std::size_t dataSize, bool header) {
  std::string file;
  if (header) {
    file = std::string(hangul::FontHeaderSignature);
    file.resize(hangul::FontHeaderSize, ' ');
  }
  for (std::size_t i = 0; i < dataSize; ++i) file.push_back(static_cast<char>(i * 37 + i / 32));
  fuzz::WriteFile(name, reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  WriteFont("HSpe.Fnt", hangul::SymbolDataSize, false);
  WriteFont("Special.Fnt", 40000, true);
  WriteFont("HanJa.Fnt", hangul::HanjaDataSize, true);
  static fuzz::FuzzHost host;
  pc::PowerOn(host);
  pc::dos::SetCurrentDirectory(fuzz::MemoryFolder().string());
  display::StartDisplay();
  display::SelectMode(4);
  hangul::InitGlyphStore();
}

// True when every Hanja code the renderer could meet names a glyph inside the file.
bool HanjaCodesInFile(const hangul::JohabString& text) {
  for (int p = 1; p <= text.length;) {
    const std::uint8_t lead = text[p];
    if (lead < 0x80) {
      ++p;
      continue;
    }
    if (lead >= 0xE0 && lead <= 0xF9 && p < text.length) {
      const int number = (lead - 0xE0) * 188 + hangul::SecondByteColumn(text[p + 1]);
      if (number < -1 || number > 4887) return false;  // -1 is the header
    }
    p += 2;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kStyleBytes) return 0;
  SetUpOnce();
  hangul::TextStyleRecord& style = hangul::TextStyle;
  style.latinOnly = data[0];
  style.hanjaOn = data[1];
  style.scaleX = data[2];
  style.scaleY = data[3] % 8;  // taller lines only repeat rows; keep the runs quick
  style.foreground = data[4];
  style.background = data[5];
  style.shadeColour = data[6];
  style.hangulSet = data[7];
  style.latinSet = data[8];
  style.effects = data[9];
  const auto x = static_cast<std::int16_t>(data[10] | data[11] << 8);
  const auto y = static_cast<std::int16_t>(data[12] | data[13] << 8);
  const std::uint16_t rowDelay = data[14] & 3;

  hangul::JohabString text;
  text.length = static_cast<std::uint8_t>(std::min<std::size_t>(size - kStyleBytes, 255));
  std::memcpy(text.bytes.data(), data + kStyleBytes, text.length);
  if (!HanjaCodesInFile(text)) style.hanjaOn = 0;
  hangul::DrawText(x, y, rowDelay, text);
  return 0;
}
