#!/usr/bin/env bash
# Runs a web test, or (with "setup") installs the Node packages from the lock file and makes
# the web build the tests load. Without emscripten, Chromium or Node there is nothing to
# test: it says so and exits with 77, which CTest reports as skipped.
#   run.sh setup WEB_BUILD_DIR DEMO_DIR
#   run.sh TEST.mjs ARGS...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in em++ chromium node npm; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (bash scripts/packages.sh installs it)"
    exit 77
  fi
done

if [ "$1" = setup ]; then
  build=$2
  demo=$3
  if [ ! -f "$here/node_modules/.package-lock.json" ] ||
     [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
    (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund)
  fi
  # Debian's emscripten runs its JavaScript optimiser with the system's Node modules.
  export NODE_PATH=/usr/share/nodejs
  cmake -S "$here/../.." -B "$build" \
    --toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_BUILD_TYPE=Release -DKIOSK_WERROR=ON -DKIOSK_DEMO_DIR="$demo" >/dev/null
  cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
  exit 0
fi

exec node "$here/$1" "${@:2}"
