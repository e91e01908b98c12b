#!/bin/bash
# Fails when a source of a widget-free library included a widget header:
# Ninja's dependency log lists every header each object was compiled with.
# With --gui the libraries may paint (Qt Gui) but still use no widgets.
set -euo pipefail
pattern='/(QtWidgets|QtGui|QtPrintSupport)/|/platform/(ui|controls)/|/common/widgets/'
if [ "${1:-}" = "--gui" ]; then
    pattern='/(QtWidgets|QtPrintSupport)/|/platform/(ui|controls)/|/common/widgets/'
    shift
fi
build="$1"
shift
ninja -C "$build" -t deps | awk -v libs="$*" -v pat="$pattern" '
    BEGIN { n = split(libs, l, " "); for (i = 1; i <= n; ++i) free["CMakeFiles/" l[i] ".dir/"] = 1 }
    /^[^ ]/ { obj = $1; sub(/:$/, "", obj); check = 0
              for (p in free) if (index(obj, p) == 1) check = 1
              next }
    check && $0 ~ pat { print obj ": " $1; bad = 1 }
    END { exit bad }'
