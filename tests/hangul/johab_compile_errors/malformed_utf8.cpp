// A lead byte of a two-byte sequence with nothing after it.
#include "hangul/johab_encoding.hpp"

constexpr hangul::JohabString kText = hangul::Johab(u8"A\xC3");

int main() {
  return kText.length;
}
