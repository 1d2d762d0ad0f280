// 128 syllables are 256 bytes, one more than a text holds.
#include "kiosk/hangul/johab_encoding.hpp"

constexpr hangul::JohabString kText = hangul::Johab(
    u8"가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가"
    u8"가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가"
    u8"가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가"
    u8"가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가가");

int main() {
  return kText.length;
}
