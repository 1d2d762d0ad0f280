// The literal operator checks as the function does.
#include "kiosk/hangul/johab_encoding.hpp"

using namespace hangul::johab_literals;
constexpr hangul::JohabString kText = u8"é"_johab;

int main() {
  return kText.length;
}
