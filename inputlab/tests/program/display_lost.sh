#!/bin/sh
# The display dies under a running attempt, as at log-out: Qt ends the program from deep in its
# loop, and the abandoned attempt's record is saved first, whole, and checks.
# Usage: display_lost.sh PROGRAM
set -u
export LC_ALL=C.UTF-8
program=$1
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }
# Polls until the command succeeds, as long as a busy machine needs; the limit (a minute) only
# keeps a server that never answers from hanging the suite.
wait_until() {
    for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
    return 1
}
box_is_up() { xwininfo -root -tree 2>/dev/null | grep -q '"Лабораторная работа"'; }

. "$(dirname "$0")/x_server.sh"
start_x_server || exit 1
xvfb=$X_SERVER
mkdir "$work/results"
export XDG_STATE_HOME="$work/state"

env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --results "$work/results" 2>"$work/err" &
trainer=$!
# The lab-title box is up: the attempt is under way.
wait_until box_is_up || fail "no box came up: $(cat "$work/err")"

kill "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=
wait "$trainer"
status=$?
[ "$status" = 1 ] || fail "status $status, not 1, after the display died: $(cat "$work/err")"
set -- "$work"/results/inputlab-*.jsonl
[ "$#" = 1 ] && [ -f "$1" ] || fail "not one record: $(ls -a "$work/results")"
grep -q '"end":"abandoned"' "$1" || fail "not abandoned: $(cat "$1")"
# Beside it only the attempt kept for a later start to take back: the record's file name, then
# the same record.
kept="$work/results/.inputlab-$(id -un).attempt"
[ -z "$(find "$work/results" -name '.*' ! -path "$kept")" ] || fail "a dot-name was left behind"
[ "$(sed -n 1p "$kept")" = "$(basename "$1")" ] && [ "$(sed -n 2p "$kept")" = "$(cat "$1")" ] ||
    fail "not kept as saved: $(cat "$kept")"
"$program" --check "$1" >"$work/check" || fail "the record does not hold: $(cat "$work/check")"
echo "PASS"
