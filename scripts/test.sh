#!/bin/bash
# Installs what the build needs, builds everything, runs the benchmarks (which
# print figures and never fail the run; short under CI=true), then every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
# CI builds without debug information: it is most of the compile time.
if [ "${CI:-}" = "true" ]; then
    export BUILD_TYPE="${BUILD_TYPE:-Release}"
fi
start=$(date +%s)
"$root/scripts/deps.sh"
installed=$(date +%s)
# `times` reports the finished children of this shell; run in $(...) it
# would report those of the subshell, which has none.
times_file="$(mktemp)"
times >"$times_file"
cpu_before=$(tail -n 1 "$times_file")
"$root/scripts/build.sh"
times >"$times_file"
cpu_after=$(tail -n 1 "$times_file")
rm -f "$times_file"
built=$(date +%s)

# CPU seconds (user + system) of the build's processes, per 1,000 lines built.
cpu_seconds() {
    local u s
    read -r u s <<<"$1"
    awk -v u="$u" -v s="$s" 'function sec(t,  m){ m = t; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", t); sub(/s$/, "", t); return m * 60 + t }
        BEGIN { printf "%.1f", sec(u) + sec(s) }'
}
build_cpu=$(awk -v a="$(cpu_seconds "$cpu_after")" -v b="$(cpu_seconds "$cpu_before")" 'BEGIN { printf "%.1f", a - b }')
if [ -d "$root/.git" ] && command -v git >/dev/null; then
    lines=$(cd "$root" && git ls-files -z -- '*.cpp' '*.h' | xargs -0 cat | wc -l)
else
    lines=$(find "$root" -path "$build" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 cat | wc -l)
fi

# Under CI=true each benchmark runs short (scripts/bench.sh gives the full figures).
if [ -f "$build/benchmarks.txt" ]; then
    if [ "${CI:-}" = "true" ]; then
        BENCH_NO_BUILD=1 BUILD_DIR="$build" bash "$root/scripts/bench.sh" --short
    else
        BENCH_NO_BUILD=1 BUILD_DIR="$build" bash "$root/scripts/bench.sh"
    fi
fi
benched=$(date +%s)
status=0
# The tests' temporary folders (a report database or more per test, each
# save synced to its disk) in memory where the machine has a memory file
# system: on a disk the syncs, not the work, take most of the tests' time.
# A temporary folder like the system's, which every user may write in. Only
# where it has room (a container's is often 64 MB): the tests' reports and
# archives take some hundreds of megabytes at once.
tests_tmp=""
shm_free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "${shm_free_kb:-0}" -ge 2097152 ]; then
    tests_tmp="$(mktemp -d /dev/shm/qshyoka-tests.XXXXXX)" && chmod 1777 "$tests_tmp" || tests_tmp=""
fi
(cd "$build" && if [ -n "$tests_tmp" ]; then export TMPDIR="$tests_tmp"; fi &&
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)") || status=$?
[ -n "$tests_tmp" ] && rm -rf "$tests_tmp"
tested=$(date +%s)
"$root/scripts/clang_check.sh" HEAD~1 || status=$?  # what the last commit (a merge: the branch) changed parses with clang too
awk -v c="$build_cpu" -v l="$lines" 'BEGIN { printf "build CPU: %.1f s for %d lines, %.1f s per 1,000 lines\n", c, l, (l > 0 ? c * 1000 / l : 0) }'
# Last, where a person looks: where the time went.
echo "packages: $((installed - start)) s, build: $((built - installed)) s, benchmarks: $((benched - built)) s, tests: $((tested - benched)) s, clang check: $(( $(date +%s) - tested )) s; in all $(( $(date +%s) - start )) s"
exit $status
