// A Hanja has no code in the encoder.
#include "kiosk/hangul/johab_encoding.hpp"

constexpr hangul::JohabString kText = hangul::Johab(u8"한字");

int main() {
  return kText.length;
}
