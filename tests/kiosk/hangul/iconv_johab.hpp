// glibc's iconv as the oracle of the Johab tests: the bytes it gives a text in a charset.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hangul_test {

// The text in charset (e.g. "JOHAB", "EUC-KR"); none when iconv has no code for some
// character of it.
inline std::optional<std::vector<std::uint8_t>> IconvEncode(const char* charset,
                                                            const std::u32string& text) {
  iconv_t cd = ::iconv_open(charset, "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::vector<char> in;
  for (char32_t c : text) {
    for (int shift = 0; shift < 32; shift += 8) in.push_back(static_cast<char>(c >> shift));
  }
  std::vector<char> out(text.size() * 4 + 8);
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  return std::vector<std::uint8_t>(out.data(), outPtr);
}

// The bytes in charset as UTF-8; none when iconv refuses them.
inline std::optional<std::string> IconvDecode(const char* charset,
                                              const std::vector<std::uint8_t>& bytes) {
  iconv_t cd = ::iconv_open("UTF-8", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::vector<char> in(bytes.begin(), bytes.end());
  std::vector<char> out(bytes.size() * 4 + 8);
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  return std::string(out.data(), outPtr);
}

inline bool IconvHas(const char* charset) {
  iconv_t cd = ::iconv_open(charset, "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  ::iconv_close(cd);
  return true;
}

}  // namespace hangul_test
