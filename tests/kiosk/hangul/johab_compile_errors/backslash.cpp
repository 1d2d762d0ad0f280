// Johab's 5Ch is the won sign; the backslash has no code.
#include "kiosk/hangul/johab_encoding.hpp"

constexpr hangul::JohabString kText = hangul::Johab(u8"C:\\");

int main() {
  return kText.length;
}
