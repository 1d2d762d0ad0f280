// A lead byte of a two-byte sequence with nothing after it.
#include "kiosk/hangul/johab_encoding.hpp"

constexpr hangul::JohabString kText = hangul::Johab(u8"A\xC3");

int main() {
  return kText.length;
}
