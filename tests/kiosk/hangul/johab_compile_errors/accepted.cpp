// The control case: the same kinds of text, correct, must compile.
#include "kiosk/hangul/johab_encoding.hpp"

using namespace hangul::johab_literals;

constexpr hangul::JohabString kText = hangul::Johab(u8"누리샘 ㄱㅏ ₩1");
constexpr auto kRow = hangul::JohabOfLength<18>(u8"아무키나 누르세용!");
constexpr auto kLiteral = u8"한"_johab;
static_assert(kText.length == 14 && kRow.length == 18 && kLiteral.length == 2);

int main() {
  return 0;
}
