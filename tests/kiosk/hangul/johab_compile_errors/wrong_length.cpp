// The table says 37 bytes; the text is 38.
#include "kiosk/hangul/johab_encoding.hpp"

constexpr auto kRow = hangul::JohabOfLength<37>(u8"(1)    누리샘이 여러분께              ");

int main() {
  return kRow.length;
}
