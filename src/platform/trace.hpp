// Events of the guest that a host may log: mode sets, key waits, keys read, tones, pictures,
// screens, run-time errors, the end. They cost no emulated time and change nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform::trace {

struct Field {
  Field(std::string_view k, std::int64_t v) : key(k), number(v), isText(false) {}
  Field(std::string_view k, int v) : key(k), number(v), isText(false) {}
  Field(std::string_view k, unsigned v) : key(k), number(v), isText(false) {}
  Field(std::string_view k, std::string_view v) : key(k), text(v), isText(true) {}
  Field(std::string_view k, const char* v) : key(k), text(v), isText(true) {}

  std::string_view key;
  std::int64_t number = 0;
  std::string_view text;
  bool isText;
};

void Emit(std::string_view event, std::initializer_list<Field> fields = {});

}  // namespace platform::trace
