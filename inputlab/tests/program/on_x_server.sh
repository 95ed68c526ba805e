#!/bin/sh
# Runs the command on an X server of its own; with --window-manager, and openbox installed,
# with a window manager beside it (LABS_WINDOW_MANAGER set) that has taken the screen.
# Usage: on_x_server.sh [--window-manager] COMMAND [ARGUMENT...]
set -u
. "$(dirname "$0")/x_server.sh"
start_x_server || exit 1
manager=
trap 'kill $manager "$X_SERVER" 2>/dev/null' EXIT
if [ "$1" = --window-manager ]; then
    shift
    if command -v openbox >/dev/null 2>&1; then
        openbox --sm-disable >/dev/null 2>&1 &
        manager=$!
        export LABS_WINDOW_MANAGER=openbox
        # Windows that come and go while it starts can leave it managing none after them:
        # the command starts once it has taken the screen.
        for _ in $(seq 600); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.1
        done
    fi
fi
"$@"
