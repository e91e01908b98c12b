#!/bin/bash
# Installs what the build needs, builds, and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" --target QsHyoka
exec "${BUILD_DIR:-$root/build}/app/QsHyoka"
