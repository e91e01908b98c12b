#!/bin/bash
# Builds the program and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, whose undefined-behaviour checks include
# float-to-integer overflow) into build-asan/ (override with BUILD_DIR), then
# runs the whole suite there; any report fails the run. Slower than the usual
# build and run, so not part of scripts/test.sh. Further arguments go to the
# configure step (-DQS_UNITY=OFF, say); JOBS limits the parallel compiles and
# test programs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-asan}"
"$root/scripts/deps.sh"
if ! dpkg-query -W -f='${Status}' clang 2>/dev/null | grep -q 'install ok installed'; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang
fi
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "$@" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
cd "$build"
desktop='^(test_desktop|test_sweep)$'
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${JOBS:-$(nproc)}" -E "$desktop" || status=$?
# The tests on an X server: libxkbcommon-x11, under Qt's X connection, hands
# strndup a counted buffer with no NUL, which strict string checks take for an overflow.
ASAN_OPTIONS="${ASAN_OPTIONS/strict_string_checks=1/strict_string_checks=0}" \
    ctest --output-on-failure -j"${JOBS:-$(nproc)}" -R "$desktop" || status=$?
exit $status
