#!/bin/bash
# Runs a test program on an X server of its own with a window manager, so that
# activation, focus across windows and window frames are real:
#   with_desktop.sh <program> [arguments...]
# Xvfb picks a free display and reports it once it accepts clients; openbox
# runs its start-up command once it manages the screen. Both are waited for,
# never slept for, and both end with the program.
set -uo pipefail

work="$(mktemp -d)"
xpid=""
wmpid=""
cleanup() {
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "with_desktop: $tool is not installed" >&2; exit 2; }
done

mkfifo "$work/display" "$work/wm"
# A small laptop's screen at 96 dpi, the size the window tests are written for.
Xvfb -displayfd 3 -screen 0 1366x768x24 -dpi 96 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
display=""
read -r display <"$work/display" || true
if [ -z "$display" ]; then
    echo "with_desktop: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 2
fi
export DISPLAY=":$display"

# openbox's own configuration, not the user's; its start-up command tells us
# it manages the screen. It holds the pipe open itself, so that one that
# fails ends the wait.
XDG_CONFIG_HOME="$work/config" openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
    --startup "sh -c 'echo up >\"\$0\"' $work/wm" 4>"$work/wm" >"$work/openbox.log" 2>&1 &
wmpid=$!
ready=""
read -r ready <"$work/wm" || true
if [ "$ready" != "up" ]; then
    echo "with_desktop: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 2
fi

export QT_QPA_PLATFORM=xcb
"$@"
status=$?
exit $status
