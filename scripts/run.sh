#!/usr/bin/env bash
# Sets everything up and runs the kiosk full screen on the demo pictures (KIOSK_WINDOWED=1 for
# a window). With no display it says so and runs the headless tour instead.
set -euo pipefail
# KIOSK_PICTURES may be given relative to where the script was started.
if [ -n "${KIOSK_PICTURES:-}" ]; then
  KIOSK_PICTURES=$(realpath -m -- "$KIOSK_PICTURES")
  if [ ! -d "$KIOSK_PICTURES" ]; then
    echo "run.sh: KIOSK_PICTURES names no folder: $KIOSK_PICTURES" >&2
    exit 1
  fi
fi
cd "$(dirname "$0")/.."

bash scripts/packages.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

build=build/release
pictures=${KIOSK_PICTURES:-$build/demo}
# KIOSK_BOOTH=1: Esc starts the kiosk again instead of ending it, as at the booth.
booth=()
[ "${KIOSK_BOOTH:-}" = 1 ] && booth=(--booth)
status=69
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$build/src/app/kiosk" "${booth[@]}" --dir "$pictures" || status=$?
elif [ -w /dev/dri/card0 ] || [ -w /dev/dri/card1 ]; then
  # A console with a graphics device this user may drive: SDL's KMS/DRM driver, full screen.
  echo "No X or Wayland session: trying the console's graphics device (SDL kmsdrm)."
  status=0
  SDL_VIDEODRIVER=kmsdrm "$build/src/app/kiosk" "${booth[@]}" --dir "$pictures" || status=$?
fi
[ "$status" -ne 69 ] && exit "$status"

echo "No display found: running the headless tour of the kiosk instead."
shots=$PWD/$build/tour
if [ -e "$shots" ]; then
  rm -rf "$shots.previous"
  mv "$shots" "$shots.previous"
  echo "The previous tour's files are now in $shots.previous"
fi
"$build/src/app/kiosk-tour" --dir "$pictures" --shots "$shots" --log "$shots/events.jsonl" \
  1 1 Space 1 2 Space 2 1 Space 2 2 Space 2 3 Space 2 4 Space \
  3 1 Space 3 2 Space 3 3 Space Ctrl+Alt+Del wait=3 Esc
echo "Screenshots: $shots/*.png"
echo "Contact sheet: $shots/contact.png"
echo "Event log: $shots/events.jsonl"
