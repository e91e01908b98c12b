#!/bin/bash
# Builds the program without the tests into build-package/ (override with
# BUILD_DIR) and makes its Debian package there: qshyoka_<version>_<arch>.deb.
# Install it with: sudo apt install ./build-package/qshyoka_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-package}"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
rm -f "$build"/qshyoka_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/qshyoka_*.deb
