#!/usr/bin/env bash
# Sets everything up and runs the kiosk full screen on the demo pictures (KIOSK_WINDOWED=1 for
# a window). With no display it says so and runs the headless tour instead.
set -euo pipefail
# KIOSK_PICTURES may be given relative to where the script was started.
if [ -n "${KIOSK_PICTURES:-}" ]; then
  KIOSK_PICTURES=$(realpath -- "$KIOSK_PICTURES")
fi
cd "$(dirname "$0")/.."

bash scripts/packages.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

build=build/release
pictures=${KIOSK_PICTURES:-$build/demo}
status=0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  (cd "$pictures" && "$OLDPWD/$build/src/app/kiosk") || status=$?
  [ "$status" -ne 69 ] && exit "$status"
fi

echo "No display found: running the headless tour of the kiosk instead."
shots=$PWD/$build/tour
rm -rf "$shots"
"$build/src/app/kiosk-tour" --dir "$pictures" --shots "$shots" --log "$shots/events.jsonl" \
  1 1 Space 1 2 Space 2 1 Space 2 2 Space 2 3 Space 2 4 Space \
  3 1 Space 3 2 Space 3 3 Space Ctrl+Alt+Del wait=3 Esc
echo "Screenshots: $shots/*.png"
echo "Contact sheet: $shots/contact.png"
echo "Event log: $shots/events.jsonl"
