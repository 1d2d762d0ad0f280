#!/usr/bin/env bash
# Installs the Debian packages the kiosk needs to build, run and be tested.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libpng-dev libsdl2-dev libsdl2-image-dev libstb-dev libimagequant-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  unifont
  clang libclang-rt-14-dev
  netpbm imagemagick python3 python3-pil python3-numpy
  time xvfb xdotool x11-apps openbox libsystemd-dev libxcb-shm0-dev libxtst-dev libxfixes-dev
  libwayland-dev cage xwayland grim
  libespeak-ng-dev espeak-ng-data
  emscripten chromium nodejs
)
# npm for the web tests' packages; a Node.js that brings its own npm (NodeSource's) refuses
# Debian's npm beside it.
command -v npm >/dev/null 2>&1 || packages+=(npm)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
fi
