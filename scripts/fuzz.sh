#!/usr/bin/env bash
# Builds the fuzz targets with clang under ASan+UBSan, every library they test instrumented for
# coverage, and runs them.
#
#   scripts/fuzz.sh            each target in turn for FUZZ_SECONDS (default 20) seconds
#   scripts/fuzz.sh --long N [TARGET...]
#                              the targets (all by default) at once, each for N runs, or N
#                              minutes when N ends in "m" (30m); FUZZ_WORKERS processes a
#                              target (default 1)
#
# FUZZ_OPTIONS adds libFuzzer options to every run (-report_slow_units=1, say).
#
# Each target keeps its corpus in build/fuzz/corpus/<name> (seeded from fuzz/corpus/<name>)
# and its findings in build/fuzz/findings/<name>. The long run ends with a table of runs,
# runs a second per process, the coverage of the corpus and the findings of every target,
# and fails when any target found a crash, a leak, a timeout or an exhausted memory limit.
set -euo pipefail
cd "$(dirname "$0")/.."

long=""
chosen=()
if [ "${1:-}" = "--long" ]; then
  long=${2:-}
  if ! [[ $long =~ ^[0-9]+m?$ ]]; then
    echo "usage: scripts/fuzz.sh [--long RUNS|MINUTESm [TARGET...]]" >&2
    exit 2
  fi
  chosen=("${@:3}")
fi
seconds=${FUZZ_SECONDS:-20}
workers=${FUZZ_WORKERS:-1}
build=build/fuzz

# -O1 as libFuzzer advises: several times the runs a second of -O0, with every check kept.
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKIOSK_SANITIZE=ON -DKIOSK_WERROR=ON -DKIOSK_BUILD_TESTS=OFF -DKIOSK_BUILD_BENCH=OFF \
  -DKIOSK_BUILD_SDL=OFF -DKIOSK_FUZZ=ON >/dev/null
targets=$(find fuzz -maxdepth 1 -name '*.cpp' -printf '%f\n' | sed 's/\.cpp$/_fuzz/' | sort)
if [ ${#chosen[@]} -gt 0 ]; then
  for name in "${chosen[@]}"; do
    if [ ! -f "fuzz/$name.cpp" ]; then
      echo "no fuzz target $name" >&2
      exit 2
    fi
  done
  targets=$(printf '%s_fuzz\n' "${chosen[@]}")
fi
if [ -z "$targets" ]; then
  echo "no fuzz targets"
  exit 0
fi
# shellcheck disable=SC2086
cmake --build "$build" -j 4 --target $targets

# The options every run shares. The kiosk's run-time errors print a line on standard error
# for many inputs; -close_fd_mask=2 drops the target's standard error while libFuzzer's own
# messages and the sanitizers' reports still come through.
options=(-timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1)
# shellcheck disable=SC2206
options+=(${FUZZ_OPTIONS:-})

# The seed folder of a target as seen from the build folder, where the targets run.
seeds_of() {
  if [ -d "fuzz/corpus/$1" ]; then echo "../../fuzz/corpus/$1"; fi
}

if [ -z "$long" ]; then
  for target in $targets; do
    name=${target%_fuzz}
    mkdir -p "$build/corpus/$name" "$build/findings/$name"
    echo "== fuzzing $name for ${seconds}s"
    seeds=$(seeds_of "$name")
    # shellcheck disable=SC2086
    (cd "$build" && "./fuzz/$target" -max_total_time="$seconds" "${options[@]}" \
        -artifact_prefix="findings/$name/" "corpus/$name" $seeds 2>&1 |
        grep -v '^stat::' | tail -n 3)
  done
  exit 0
fi

if [[ $long == *m ]]; then
  limit=(-max_total_time=$((${long%m} * 60)))
  echo "== fuzzing every target for ${long%m} minutes, $workers process(es) each"
else
  limit=(-runs=$(((long + workers - 1) / workers)))
  echo "== fuzzing every target for $long runs, $workers process(es) each"
fi
mkdir -p "$build/logs"
start=$(date +%s)
pids=()
for target in $targets; do
  name=${target%_fuzz}
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  seeds=$(seeds_of "$name")
  for ((w = 1; w <= workers; ++w)); do
    # shellcheck disable=SC2086
    (cd "$build" && began=$(date +%s.%N) && status=0 &&
      { "./fuzz/$target" "${limit[@]}" "${options[@]}" -seed="$w" \
        -artifact_prefix="findings/$name/" "corpus/$name" $seeds \
        >"logs/$name.$w.log" 2>&1 || status=$?; } &&
      echo "$began $(date +%s.%N)" >"logs/$name.$w.time" && exit $status) &
    pids+=($!)
  done
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

printf '\n%-16s %12s %8s %12s %6s %s\n' target runs seconds runs/s/proc cov findings
for target in $targets; do
  name=${target%_fuzz}
  runs=0
  busy=0  # seconds of all its processes together
  seconds=0
  for ((w = 1; w <= workers; ++w)); do
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.$w.log" | tail -n 1)
    runs=$((runs + ${n:-0}))
    read -r began ended <"$build/logs/$name.$w.time"
    busy=$(awk -v a="$busy" -v b="$began" -v e="$ended" 'BEGIN { printf "%.3f", a + e - b }')
    seconds=$(awk -v s="$seconds" -v b="$began" -v e="$ended" 'BEGIN { printf "%.3f", (e - b > s) ? e - b : s }')
  done
  # The coverage of the whole corpus, measured by running it once.
  cov=$(cd "$build" && "./fuzz/$target" -runs=0 -close_fd_mask=2 "corpus/$name" 2>&1 |
    sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' | tail -n 1)
  findings=$(find "$build/findings/$name" -type f -newermt "@$start" ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$build/findings/$name" -type f -newermt "@$start" -name 'slow-unit-*' | wc -l)
  rate=$(awk -v r="$runs" -v b="$busy" 'BEGIN { printf "%d", (b > 0) ? r / b : 0 }')
  printf '%-16s %12d %8.0f %12d %6s %d (and %d slow units)\n' "$name" "$runs" "$seconds" \
    "$rate" "${cov:-?}" "$findings" "$slow"
  [ "$findings" -eq 0 ] || status=1
done
echo "logs: $build/logs, findings: $build/findings"
exit $status
