#!/usr/bin/env bash
# Measures the web host next to the SDL host in one run, on one X server (Xvfb): sizes of the
# site (raw and gzip), time to the first frame and to the first picture, the frame cadence
# while snow falls (p50/p95/max of the gaps between changed frames) and the CPU on the main
# menu (snow) and on a sub-menu (nothing moves). Needs the release and web builds and the
# web tests' Node packages (npm ci in tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web/src/app
kiosk=$PWD/build/release/src/app/kiosk
demo=$PWD/build/release/demo
[ -f "$site/kiosk.wasm" ] && [ -x "$kiosk" ] || { echo "build the release and web presets first" >&2; exit 2; }

echo "== sizes (bytes, raw / gzip -9)"
for f in kiosk.html kiosk.js kiosk.wasm kiosk.data; do
  printf '%-11s %8d / %8d\n' "$f" "$(stat -c %s "$site/$f")" "$(gzip -9 -c "$site/$f" | wc -c)"
done

display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

echo "== web host (Chromium, one window on Xvfb)"
node scripts/web_figures.mjs "$site"

echo "== SDL host (a 640 x 480 window on the same Xvfb)"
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
