#!/bin/sh
# Usage: measure_startup.sh INPUTLAB PROBE_LIBRARY [MAX_MS MAX_MB]
# Runs the real inputlab offscreen with the probe preloaded; prints the time from process start
# to the first opening box and the peak resident memory; fails when a limit is given and passed.
set -eu
program=$1
probe=$2
max_ms=${3:-}
max_mb=${4:-}
log=$(mktemp)
# The attempt is kept in a folder of the measurement's own, not the user's.
XDG_STATE_HOME=$(mktemp -d)
export XDG_STATE_HOME
trap 'rm -rf "$log" "$XDG_STATE_HOME"' EXIT

start=$(date +%s%N)
QT_QPA_PLATFORM=offscreen LD_PRELOAD=$probe "$program" 2>"$log"
first=$(sed -n 's/^first box at \([0-9]*\) ns$/\1/p' "$log")
peak_kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "$log")
if [ -z "$first" ] || [ -z "$peak_kb" ]; then
    cat "$log" >&2
    exit 1
fi
ms=$(( (first - start) / 1000000 ))
mb=$(( (peak_kb + 1023) / 1024 ))
echo "first box after ${ms} ms; peak memory ${mb} MB (${peak_kb} kB)"
if [ -n "$max_ms" ] && [ "$ms" -gt "$max_ms" ]; then
    echo "slower than ${max_ms} ms" >&2
    exit 1
fi
if [ -n "$max_mb" ] && [ "$mb" -gt "$max_mb" ]; then
    echo "more than ${max_mb} MB" >&2
    exit 1
fi
