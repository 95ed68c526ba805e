# shellcheck shell=bash
# Helpers for driving a program in a detached tmux pane and reading what it shows.
# Source it from bash; every session gets a private server that is killed on exit.
#
# TMUX_WORK is a scratch directory for the case.
#
#   tmux_start 'command'        start the command in an 80x25 pane; its exit status
#                               lands in $TMUX_STATUS_FILE. A second window holds a pane
#                               that nothing has written to.
#   tmux_keys key...            send keys (tmux key names: Enter, Left, C-c, ...) at once
#   tmux_type text              type literal text, one character at a time
#   tmux_burst text             send literal text at once, as a paste does
#   Keys go out as a quick student types them, 30 ms apart at the least (the same digit twice
#   among them); the program drops only a held key's repeats and bursts far faster than that.
#   tmux_row N                  row N of the pane (from 1)
#   tmux_cell ROW COLUMN        one character of the pane (from 1)
#   tmux_cells ROW COLUMN COUNT STEP  COUNT characters of row ROW, STEP columns apart
#   tmux_styled_screen          the pane with its colours and attributes
#   wait_for_row N text [column]  wait until row N holds text (at column, if given)
#   wait_for_screen text        wait until the pane shows text anywhere
#   wait_for_screen_without text  wait until it no longer does
#   wait_until command...       poll until the command succeeds; false after the wait
#   wait_for_exit               wait for the command to end; its status in EXIT_STATUS
#   tmux_flag NAME              a tmux format of the pane (cursor_flag, alternate_on, ...)
#   tmux_modes [fresh]          the terminal modes of the pane (or the untouched one) that
#                               a program may change: screen, cursor, keypad, mouse, margins
#   tmux_resize COLUMNS ROWS    resize the pane's window
#   fail message                report, show the pane and stop

export LC_ALL=C.UTF-8
TMUX_WAIT_SECONDS=${TMUX_WAIT_SECONDS:-10}

tmux_require() {
    if ! command -v tmux >/dev/null 2>&1; then
        echo "tmux is not installed; skipping" >&2
        exit 77
    fi
}

# Scratch space for the case's files, removed with the server at exit.
TMUX_WORK=$(mktemp -d)
TMUX_SOCKET="labtest-$$-$RANDOM"
TMUX_STATUS_FILE="$TMUX_WORK/status"
# An attempt kept with no results folder goes to the case's scratch space, not the user's.
export XDG_STATE_HOME="$TMUX_WORK/state"
# A pane's shell may still be writing its files for a moment after the server is gone.
tmux_clean_up() {
    tmux -L "$TMUX_SOCKET" kill-server >/dev/null 2>&1
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TMUX_SOCKET"
    local tries=10
    until rm -rf "$TMUX_WORK" 2>/dev/null; do
        tries=$((tries - 1))
        if [ "$tries" = 0 ]; then
            rm -rf "$TMUX_WORK"
            return
        fi
        sleep 0.1
    done
}
trap tmux_clean_up EXIT

tmux_start() {
    tmux_require
    cat >"$TMUX_WORK/tmux.conf" <<CONF
set -g status off
set -g default-terminal tmux-256color
set -g escape-time 0
set -g default-shell /bin/sh
CONF
    # The pane stays open after the command so that its last screen can be read; the
    # reader that holds it open ends with the terminal, so nothing outlives the pane.
    tmux -u -L "$TMUX_SOCKET" -f "$TMUX_WORK/tmux.conf" new-session -d -x 80 -y 25 -s lab -n main \
        "$1; echo \$? >'$TMUX_STATUS_FILE.tmp'; mv '$TMUX_STATUS_FILE.tmp' '$TMUX_STATUS_FILE'; exec cat >/dev/null"
    tmux_cmd new-window -d -t lab: -n fresh 'exec cat >/dev/null'
}

tmux_cmd() { tmux -u -L "$TMUX_SOCKET" "$@"; }

# A quick student's keys, or keys a link brought close, are at least this many microseconds
# apart.
TMUX_KEY_GAP=30000
tmux_last_key=0

human_pause() {
    local now=${EPOCHREALTIME/./}
    local wait=$((tmux_last_key + TMUX_KEY_GAP - now))
    if [ "$wait" -gt 0 ]; then
        sleep "$(printf '0.%06d' "$wait")"
    fi
}

tmux_keys() {
    human_pause
    tmux_cmd send-keys -t lab:main "$@"
    tmux_last_key=${EPOCHREALTIME/./}
}

tmux_type() {
    local i
    for ((i = 0; i < ${#1}; i++)); do
        tmux_keys -l "${1:i:1}"
    done
}

tmux_burst() { tmux_cmd send-keys -t lab:main -l "$1"; }

tmux_screen() { tmux_cmd capture-pane -p -t lab:main; }

tmux_row() { tmux_screen | sed -n "$1p"; }

tmux_cell() { tmux_cells "$1" "$2" 1 1; }

# From one capture, so that the characters belong to the same screen.
tmux_cells() {
    local line i
    line=$(tmux_row "$1")
    for ((i = 0; i < $3; i++)); do
        printf '%s' "${line:$(($2 - 1 + i * $4)):1}"
    done
}

tmux_styled_screen() { tmux_cmd capture-pane -p -e -t lab:main; }

# Polls until the condition (a command) holds or the wait runs out.
wait_until() {
    local deadline=$((SECONDS + TMUX_WAIT_SECONDS))
    while ! "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            return 1
        fi
        sleep 0.05
    done
}

row_holds() {
    local line
    line=$(tmux_row "$1")
    if [ -n "${3:-}" ]; then
        [ "${line:$(($3 - 1)):${#2}}" = "$2" ]
    else
        case "$line" in *"$2"*) return 0 ;; *) return 1 ;; esac
    fi
}

screen_holds() { tmux_screen | grep -qF -- "$1"; }

wait_for_row() {
    wait_until row_holds "$@" || fail "row $1 never showed '$2'${3:+ at column $3}"
}

wait_for_screen() {
    wait_until screen_holds "$1" || fail "the screen never showed '$1'"
}

screen_lacks() { ! screen_holds "$1"; }

wait_for_screen_without() {
    wait_until screen_lacks "$1" || fail "the screen kept showing '$1'"
}

wait_for_exit() {
    wait_until test -f "$TMUX_STATUS_FILE" || fail "the program did not end"
    # shellcheck disable=SC2034 # read by the cases
    EXIT_STATUS=$(cat "$TMUX_STATUS_FILE")
}

tmux_flag() { tmux_cmd display-message -p -t lab:main "#{$1}"; }

tmux_modes() {
    tmux_cmd display-message -p -t "lab:${1:-main}" "#{alternate_on} #{cursor_flag} \
#{insert_flag} #{keypad_cursor_flag} #{keypad_flag} #{mouse_any_flag} #{origin_flag} \
#{wrap_flag} #{scroll_region_upper} #{scroll_region_lower}"
}

tmux_resize() { tmux_cmd resize-window -t lab:main -x "$1" -y "$2"; }

fail() {
    echo "FAIL: $1" >&2
    if tmux_cmd has-session -t lab 2>/dev/null; then
        echo "--- pane:" >&2
        tmux_screen >&2
    fi
    exit 1
}

# Runs the case a script was asked for; a name that is no case of the script fails rather than
# passing with nothing run.
run_case() {
    declare -F "$1" >/dev/null || { echo "FAIL: no case named $1" >&2; exit 1; }
    "$1"
    echo "PASS: $1"
}
