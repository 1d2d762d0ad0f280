#!/usr/bin/env bash
# Soak run: the kiosk on the demo pictures for DAYS virtual days (default 1) with keys as
# visitors press them (kiosk-tour --random-keys SEED, default seed 1). It prints the peak
# resident memory, the wall-clock time, and how often each event and screen came; it fails
# when the kiosk ends before the time is up. Uses the release build (scripts/test.sh or
# scripts/run.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
days=${1:-1}
seed=${2:-1}
tour=build/release/src/app/kiosk-tour
pictures=build/release/demo
if [ ! -x "$tour" ] || [ ! -d "$pictures" ]; then
  echo "soak.sh: build the release preset first (bash scripts/test.sh)" >&2
  exit 2
fi

python3 - "$tour" "$pictures" "$days" "$seed" <<'PY'
import os, subprocess, sys, tempfile, time

tour, pictures, days, seed = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
limit = days * 86400
# The peak is taken by GNU time: a process forked from this Python keeps Python's own peak as
# its own across exec, so this process's view of its children would report that instead.
with tempfile.NamedTemporaryFile("r") as peak:
    start = time.monotonic()
    run = subprocess.run(["/usr/bin/time", "-q", "-f", "%M", "-o", peak.name, tour, "--dir",
                          pictures, "--random-keys", seed, "--limit", "%g" % limit],
                         capture_output=True, text=True)
    wall = time.monotonic() - start
    peak_kib = int(peak.read().split()[-1])
print("soak: %g virtual day(s), seed %s, %.1f s of wall-clock time" % (days, seed, wall))
print("soak: peak resident memory %.1f MiB (%d KiB)" % (peak_kib / 1024, peak_kib))
for line in run.stdout.splitlines():
    print("soak: " + line)
# The run ends at the virtual time limit (status 124) and at no other moment.
if run.returncode != 124:
    sys.stderr.write(run.stderr)
    sys.exit("soak: the kiosk ended with status %d before the %g s were up" % (run.returncode, limit))
PY
