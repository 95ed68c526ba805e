#!/bin/sh
# Runs the command on the X server of $DISPLAY with a window manager beside it, where openbox
# is installed; the command waits for it to take over.
if command -v openbox >/dev/null 2>&1; then
    openbox --sm-disable >/dev/null 2>&1 &
    manager=$!
fi
"$@"
status=$?
[ -n "${manager:-}" ] && kill "$manager"
exit $status
