#!/usr/bin/env bash
# Builds the kiosk for the browser and serves it on this machine: the native build (for the
# demo pictures), the web build, the site in build/web/site, then a plain static server on
# 127.0.0.1 until Ctrl+C. KIOSK_PICTURES=/path/to/dir shows your own pictures instead of the
# demo ones; KIOSK_WEB_PORT picks the port (default 8080).
set -euo pipefail
if [ -n "${KIOSK_PICTURES:-}" ]; then
  KIOSK_PICTURES=$(realpath -- "$KIOSK_PICTURES")
fi
cd "$(dirname "$0")/.."

bash scripts/packages.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp build/web/src/app/kiosk.html "$site/index.html"
cp build/web/src/app/kiosk.js build/web/src/app/kiosk.wasm "$site/"
cp -r build/web/src/app/demo "$site/demo"
# The editor page, and the kiosk under its own name for the editor's "Run".
cp build/web/src/app/editor.html build/web/src/app/editor.js build/web/src/app/kiosk-preview.* \
  build/web/src/app/kiosk.html "$site/"
if [ -n "${KIOSK_PICTURES:-}" ]; then
  bash scripts/web-pictures.sh "$KIOSK_PICTURES" "$site/pictures"
fi

port=${KIOSK_WEB_PORT:-8080}
echo "The kiosk: http://127.0.0.1:$port/ (?time=HH:MM:SS fixes the time of day, ?log=1 logs"
echo "its events to the console). Ctrl+C stops the server."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
