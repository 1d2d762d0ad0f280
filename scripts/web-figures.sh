#!/usr/bin/env bash
# Measures the web host beside its peers in one run, on one X server (Xvfb): sizes of the
# site (raw and gzip), then (scripts/web_figures.mjs) at 640 x 480 and 1280 x 960 the first
# frame beside a trivial page, CPU and wake-ups on a still sub-menu beside a blank page and
# with snow beside a trivial whole-canvas page, the same while hidden, and the tone's start
# (beside BASELINE_SITE, a web build of another commit, when given); then the SDL host's
# figures for the same screens. Needs the release and web builds and the web tests' Node
# packages (npm ci in tests/web). KIOSK_FIGURES_SECONDS sets each measuring window (10).
#   bash scripts/web-figures.sh [BASELINE_SITE]
set -euo pipefail
baseline=${1:+$(realpath -- "$1")}
cd "$(dirname "$0")/.."
site=build/web/src/app
kiosk=$PWD/build/release/src/app/kiosk
demo=$PWD/build/release/demo
[ -f "$site/kiosk.wasm" ] && [ -x "$kiosk" ] || { echo "build the release and web presets first" >&2; exit 2; }

echo "== sizes (bytes, raw / gzip -9)"
for f in kiosk.html kiosk.js kiosk.wasm; do
  printf '%-11s %8d / %8d\n' "$f" "$(stat -c %s "$site/$f")" "$(gzip -9 -c "$site/$f" | wc -c)"
done
printf '%-11s %8d (fetched as screens need them)\n' demo/ "$(cat "$site"/demo/* | wc -c)"

xvfb=
start_x() {  # start_x WIDTHxHEIGHT
  display=:$((100 + RANDOM % 400))
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null || true' EXIT

echo "== web host (Chromium on Xvfb; each figure beside its peer)"
start_x 1920x1200
node scripts/web_figures.mjs "$site" ${baseline:+"$baseline"} "${KIOSK_FIGURES_SECONDS:-10}"
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true

echo "== SDL host (a 640 x 480 window on Xvfb)"
start_x 1024x768
log=$(mktemp)
(cd "$demo" && KIOSK_WINDOWED=1 KIOSK_REPORT_STARTUP=1 exec "$kiosk" 2>"$log") &
pid=$!
for _ in $(seq 100); do
  window=$(xdotool search --name '^kiosk$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.02
done
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 3  # the main menu's wait has begun and snow falls
before=$(cpu)
frames=$(python3 scripts/xdamage_times.py "$window" 10)
after=$(cpu)
echo "startup: $(grep '^kiosk: first' "$log" | tr '\n' ' ')"
python3 - "$frames" "$before" "$after" <<'PY'
import json, sys
times = json.loads(sys.argv[1])
gaps = sorted(b - a for a, b in zip(times, times[1:]))
pick = lambda p: gaps[min(len(gaps) - 1, len(gaps) * p // 100)]
print(json.dumps({'snowFrames': len(times),
                  'snowCadenceMs': {'p50': pick(50), 'p95': pick(95), 'max': gaps[-1]},
                  'cpuSnow': (int(sys.argv[3]) - int(sys.argv[2])) / 100 / 10}))
PY
xdotool key --window "$window" 1
sleep 4  # the greeting menu has opened and waits
before=$(cpu)
sleep 10
after=$(cpu)
echo "{\"cpuStatic\": $(python3 -c "print(($after - $before) / 100 / 10)")}"
kill "$pid"
wait "$pid" || true
rm -f "$log"
