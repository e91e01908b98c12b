#!/bin/bash
# Builds the benchmarks and runs each with its full figures (or those named:
# bash scripts/bench.sh dao_speed_bench). --short runs them as CI does (a few
# rounds at the smaller sizes, every figure still printed); test.sh runs them
# so, after the build, with BENCH_NO_BUILD=1. Each benchmark prints its
# figures and never fails the run; its seconds follow its name.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
limit=1800
if [ "${1:-}" = "--short" ]; then
    shift
    export CI=true
    unset QS_BENCH_FULL
    limit=600
else
    export QS_BENCH_FULL=1
fi
if [ "${BENCH_NO_BUILD:-}" != "1" ]; then
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" >/dev/null
    fi
    cmake -S "$root" -B "$build" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "$@"
    else
        # shellcheck disable=SC2046
        cmake --build "$build" -j"${JOBS:-$(nproc)}" --target $(cat "$build/benchmarks.txt")
    fi
fi
if [ $# -gt 0 ]; then
    names=("$@")
else
    mapfile -t names < "$build/benchmarks.txt"
fi
total_start=$(date +%s.%N)
for b in "${names[@]}"; do
    [ -n "$b" ] || continue
    echo "== benchmark $b"
    start=$(date +%s.%N)
    QT_QPA_PLATFORM=offscreen timeout "$limit" "$build/bench/$b" || echo "(benchmark $b exited with $?)"
    awk -v s="$start" -v e="$(date +%s.%N)" -v n="$b" 'BEGIN { printf "== %s: %.1f s\n", n, e - s }'
done
awk -v s="$total_start" -v e="$(date +%s.%N)" 'BEGIN { printf "benchmarks: %.0f s in all\n", e - s }'
