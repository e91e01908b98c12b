#!/bin/bash
# Parses with clang what the build compiles with g++ (scripts/sanitize.sh
# builds with Debian's clang 14, which refuses some C++20 that g++ takes, such
# as structured bindings captured by lambdas), so that such a break shows in
# the run that made it rather than at the next sanitizer run. Syntax only, no
# code generated, errors only, from the build's own compile commands (unity
# batches where the build makes them): it runs after the build, whose
# generated sources it needs.
#
#   scripts/clang_check.sh            every source (about half the build's CPU time)
#   scripts/clang_check.sh <commit>   only the sources changed since the commit,
#                                     and for a header changed since, one source
#                                     that includes it (the header's own text is
#                                     parsed with it)
#
# JOBS limits the parallel runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
jobs="${JOBS:-$(nproc)}"
base="${1:-}"
if ! command -v clang++ >/dev/null || ! command -v jq >/dev/null; then
    echo "clang_check: clang++ and jq are needed (scripts/packages.txt)" >&2
    exit 1
fi
# The build's configuration, with its commands written out; nothing is rebuilt.
cmake -S "$root" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
commands="$build/compile_commands.json"
start=$(date +%s)
selected="$(mktemp)"
trap 'rm -f "$selected" "$selected.src" "$selected.all"' EXIT
if [ -n "$base" ] && command -v git >/dev/null && git -C "$root" rev-parse -q --verify "$base^{commit}" >/dev/null 2>&1; then
    # Sources changed since base, and one includer of each header changed since.
    (
        cd "$root"
        git diff --name-only --diff-filter=d "$base" -- '*.cpp'
        git diff --name-only --diff-filter=d "$base" -- '*.h' | while read -r h; do
            git grep -l -F "#include \"$h\"" -- '*.cpp' | head -n 1 || true
        done
    ) | sort -u | sed "s#^#$root/#" >"$selected.src"
    # A unity batch is checked when it includes one of them.
    jq -r '.[].file' "$commands" >"$selected.all"
    {
        grep -xF -f "$selected.src" "$selected.all" || true
        grep -F '/Unity/unity_' "$selected.all" | xargs -r grep -lF -f "$selected.src" || true
    } | sort -u >"$selected"
elif [ -n "$base" ]; then
    # A shallow clone without the base: the whole pass would cost half a build.
    echo "clang syntax check: no commit $base here, nothing checked (scripts/clang_check.sh checks every source)"
    exit 0
else
    jq -r '.[].file' "$commands" >"$selected"
fi
count=$(wc -l <"$selected")
status=0
if [ "$count" -gt 0 ]; then
    # Each command with clang in the compiler's place, parsing only, no object written.
    # The precompiled headers' text is included as text: clang's driver would
    # take g++'s .gch beside it for a precompiled header of its own.
    jq -j --rawfile keep "$selected" '($keep | split("\n")) as $k | .[] | select(.file as $f | $k | index([$f]))
        | "cd \(.directory | @sh) && \(.command)\u0000"' "$commands" |
        sed -z -E 's#^(cd [^&]*&& )[^ ]+ #\1clang++ -fsyntax-only -w #; s# -o [^ ]+ # #;
            s# -include ([^ ]+/cmake_pch\.hxx)# -Xclang -include -Xclang \1#g' |
        xargs -0 -n 1 -P "$jobs" sh -c || status=$?
fi
echo "clang syntax check: $count of $(jq length "$commands") compile units in $(($(date +%s) - start)) s$([ $status -eq 0 ] || echo ", FAILED")"
exit $status
