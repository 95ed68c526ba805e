#!/bin/bash
# Records of the real commandlab in a real terminal. Usage: attempt-cases.sh CASE PROGRAM
set -u
here=$(dirname "$0")
# shellcheck source=../terminal/tmux-driver.sh
. "$here/../terminal/tmux-driver.sh"

case_name=$1
program=$2
results="$TMUX_WORK/results"
mkdir -p "$results"
record_file="$results/commandlab-student.jsonl"

# Started with a results folder, past the title, one structure value typed.
start_and_type_na() {
    # The pane's shell outlives the Ctrl+C, to report the status.
    tmux_start "trap : INT HUP; '$program' --results '$1' --student student 2>'$TMUX_WORK/err'"
    wait_for_row 17 "  OK  " 37
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_type 3
    wait_for_row 6 "3♥" 43
}

CtrlCLeavesAnAbandonedRecord() {
    start_and_type_na "$results"
    tmux_keys C-c
    wait_for_exit
    [ "$EXIT_STATUS" = 130 ] || fail "status $EXIT_STATUS after Ctrl+C"
    [ "$(wc -l <"$record_file")" = 1 ] || fail "not one record: $(cat "$record_file")"
    grep -q '"end":"abandoned"' "$record_file" || fail "not abandoned: $(cat "$record_file")"
    grep -q '"keys":\[32,51\]' "$record_file" || fail "keys not kept: $(cat "$record_file")"
    "$program" --check "$record_file" >"$TMUX_WORK/check" || fail "check failed: $(cat "$TMUX_WORK/check")"
    grep -q "holds: abandoned, 0 errors" "$TMUX_WORK/check" || fail "$(cat "$TMUX_WORK/check")"
}

# The folder is a plain file: the exercise goes on as ever, and the end says why.
UnwritableFolderOnlyWarns() {
    : >"$TMUX_WORK/not-a-folder"
    start_and_type_na "$TMUX_WORK/not-a-folder"
    tmux_keys Enter
    wait_for_row 10 " MA=" 38
    tmux_keys C-c
    wait_for_exit
    [ "$EXIT_STATUS" = 130 ] || fail "status $EXIT_STATUS after Ctrl+C"
    [ "$(wc -l <"$TMUX_WORK/err")" = 1 ] || fail "not one line: $(cat "$TMUX_WORK/err")"
    grep -q "not-a-folder/commandlab-student.jsonl" "$TMUX_WORK/err" || fail "$(cat "$TMUX_WORK/err")"
}

# The terminal suite's whole exercise, played with a results folder.
WholeExerciseIsRecorded() {
    tmux_require
    local recording="$TMUX_WORK/recording-commandlab"
    printf '#!/bin/sh\nexec "%s" --results "%s" --student student "$@"\n' "$program" "$results" >"$recording"
    chmod +x "$recording"
    bash "$here/../terminal/terminal-cases.sh" WholeExercise "$recording" >/dev/null ||
        fail "the whole exercise did not end as it should"
    grep -q '"end":"verdict","errors":0' "$record_file" || fail "no verdict: $(cat "$record_file")"
    "$program" --check "$record_file" >"$TMUX_WORK/check" || fail "check failed: $(cat "$TMUX_WORK/check")"
    sed 's/"errors":0/"errors":1/' "$record_file" >"$TMUX_WORK/edited.jsonl"
    if "$program" --check "$TMUX_WORK/edited.jsonl" >/dev/null; then
        fail "an edited record passed"
    fi
}

"$case_name"
echo "PASS: $case_name"
