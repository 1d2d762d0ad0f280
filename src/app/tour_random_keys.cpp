/*
 * Produces an endless, repeatable stream of weighted key presses with pauses between them. Next
 * makes three draws from the generator: whether the pause is long, how long it is, and which key
 * follows. The only state is the 64-bit counter in state_, so the seed, the order of the draws and
 * the order of the key table together fix the whole sequence.
 */
#include "app/tour_random_keys.hpp"

#include <array>
#include <cstdio>

namespace tour {

namespace {

// The weight is a share of the total, which is 127 for the table below: a key of weight 8 comes up
// in about 8 of 127 draws.
struct WeightedKey {
  std::string_view name;
  int weight;
};

// The menu keys are what visitors mostly press; the rest of the keyboard now and then.
constexpr std::array<WeightedKey, 73> kKeys = {{
    {"1", 8},         {"2", 8},           {"3", 8},
    {"4", 6},         {"Keypad1", 6},     {"Keypad2", 6},
    {"Keypad3", 6},   {"Keypad4", 4},     {"0", 1},
    {"5", 1},         {"6", 1},           {"7", 1},
    {"8", 1},         {"9", 1},           {"Keypad0", 1},
    {"Keypad5", 1},   {"Keypad6", 1},     {"Keypad7", 1},
    {"Keypad8", 1},   {"Keypad9", 1},     {"Keypad.", 1},
    {"Keypad+", 1},   {"Keypad-", 1},     {"Keypad*", 1},
    {"Keypad/", 1},   {"KeypadEnter", 2}, {"NumLock", 2},
    {"Enter", 3},     {"Space", 3},       {"Backspace", 1},
    {"Tab", 1},       {"Up", 1},          {"Down", 1},
    {"Left", 1},      {"Right", 1},       {"Home", 1},
    {"End", 1},       {"PageUp", 1},      {"PageDown", 1},
    {"Insert", 1},    {"Delete", 1},      {"F1", 1},
    {"F2", 1},        {"F3", 1},          {"F4", 1},
    {"F5", 1},        {"F6", 1},          {"F7", 1},
    {"F8", 1},        {"F9", 1},          {"F10", 1},
    {"F11", 1},       {"F12", 1},         {"a", 1},
    {"k", 1},         {"q", 1},           {"x", 1},
    {"z", 1},         {"Shift+a", 1},     {"Ctrl+c", 1},
    {"Alt+x", 1},     {"Alt+F4", 1},      {"Ctrl+Alt+Del", 3},
    {"Pause", 2},     {"Break", 2},       {"Ctrl+Alt+Backspace", 1},
    {"Minus", 1},     {"Equals", 1},      {"Comma", 1},
    {"Period", 1},    {"Slash", 1},       {"Semicolon", 1},
    {"Backslash", 1},
}};

constexpr int TotalWeight() {
  int total = 0;
  for (const WeightedKey& key : kKeys) total += key.weight;
  return total;
}

// How long visitors leave the keyboard alone: mostly a few seconds between the keys of one
// visit, sometimes long enough for every wait to time out.
constexpr double kIdleShare = 0.15;
constexpr double kShortGap[2] = {0.05, 6.0};
// With the 15 percent share, the average pause is about 0.85 * 3.025 + 0.15 * 310, or 49 seconds,
// nearly all of it from the idle spells.
constexpr double kIdleGap[2] = {20.0, 600.0};

}  // namespace

RandomKeys::RandomKeys(std::uint64_t seed) : state_(seed) {}

// splitmix64: small, fast, and the same everywhere.
std::uint64_t RandomKeys::Draw() {
  // The sum wraps modulo 2^64, which is well defined for unsigned numbers. The state moves by a
  // fixed step, so a seed of 0 works as well as another.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double RandomKeys::Uniform(double low, double high) {
  // A double holds 53 bits exactly, so the top 53 bits of the draw divided by 2^53 give a fraction
  // from 0 up to but not including 1.
  const double unit = static_cast<double>(Draw() >> 11) / static_cast<double>(1ull << 53);
  return low + (high - low) * unit;
}

std::vector<std::string> RandomKeys::Next() {
  const bool idle = Uniform(0, 1) < kIdleShare;
  const double gap = idle ? Uniform(kIdleGap[0], kIdleGap[1]) : Uniform(kShortGap[0], kShortGap[1]);
  // Walks the table, taking off each weight until the rest falls inside one. A pick of 25 loses 8,
  // 8 and 8, leaving 1, which is below the 6 of "4". The pick is below the total, so the walk ends
  // on a key.
  int pick = static_cast<int>(Draw() % static_cast<std::uint64_t>(TotalWeight()));
  std::string_view name = kKeys.back().name;
  for (const WeightedKey& key : kKeys) {
    if (pick < key.weight) {
      name = key.name;
      break;
    }
    pick -= key.weight;
  }
  char wait[32];
  std::snprintf(wait, sizeof wait, "wait=%.3f", gap);
  return {wait, std::string(name)};
}

std::vector<std::string_view> RandomKeyPool() {
  std::vector<std::string_view> pool;
  // Repeats each name weight times, so "1" appears eight times. The views point at string literals
  // and outlive the returned vector.
  for (const WeightedKey& key : kKeys) pool.insert(pool.end(), key.weight, key.name);
  return pool;
}

}  // namespace tour
