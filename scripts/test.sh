#!/usr/bin/env bash
# Sets everything up and runs every test: a normal build with warnings as errors, builds under
# AddressSanitizer and UndefinedBehaviorSanitizer with GCC and with clang (whose UBSan also
# sees float-to-integer conversions out of range), one virtual day of random keys, and a
# short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/packages.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

for preset in release sanitize sanitize-clang; do
  echo "== $preset build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

echo "== soak: one virtual day of random keys"
bash scripts/soak.sh 1

bash scripts/fuzz.sh
echo "All tests passed."
