#!/bin/bash
# Installs what the build needs, builds everything, runs the benchmarks (which
# print figures and never fail the run), then every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
start=$(date +%s)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
built=$(date +%s)
if [ -f "$build/benchmarks.txt" ]; then
    while read -r b; do
        [ -n "$b" ] || continue
        echo "== benchmark $b"
        QT_QPA_PLATFORM=offscreen timeout 600 "$build/bench/$b" || echo "(benchmark $b exited with $?)"
    done < "$build/benchmarks.txt"
fi
benched=$(date +%s)
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)") || status=$?
echo "build: $((built - start)) s, benchmarks: $((benched - built)) s, tests: $(( $(date +%s) - benched )) s"
exit $status
