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

# Where the attempt is kept as it goes, for a later start to take back.
kept_attempt="$results/.commandlab-$(id -un).attempt"

# The one record the attempt left, a file of its own only its owner reads, with no dot-name
# left beside it but the kept attempt.
the_record() {
    local files
    files=$(find "$results" -mindepth 1 ! -path "$kept_attempt")
    [ "$(printf '%s\n' "$files" | grep -c .)" = 1 ] || fail "not one file in the folder: $files"
    case "$files" in "$results"/commandlab-student-*.jsonl) ;; *) fail "named $files" ;; esac
    [ "$(stat -c %a "$files")" = 600 ] || fail "mode $(stat -c %a "$files")"
    record_file=$files
}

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
    the_record
    [ "$(wc -l <"$record_file")" = 1 ] || fail "not one record: $(cat "$record_file")"
    grep -q '"end":"abandoned"' "$record_file" || fail "not abandoned: $(cat "$record_file")"
    grep -q '"keys":\[32,51\]' "$record_file" || fail "keys not kept: $(cat "$record_file")"
    # Kept to be taken back: the record's file name, then the same record.
    [ "$(sed -n 1p "$kept_attempt")" = "$(basename "$record_file")" ] || fail "not kept: $(ls -a "$results")"
    [ "$(sed -n 2p "$kept_attempt")" = "$(cat "$record_file")" ] || fail "kept otherwise: $(cat "$kept_attempt")"
    [ "$(stat -c %a "$kept_attempt")" = 600 ] || fail "kept attempt mode $(stat -c %a "$kept_attempt")"
    "$program" --check "$record_file" >"$TMUX_WORK/check" || fail "check failed: $(cat "$TMUX_WORK/check")"
    grep -q "holds: abandoned, 0 errors" "$TMUX_WORK/check" || fail "$(cat "$TMUX_WORK/check")"
}

# The folder is a plain file: the screen says so before the exercise, the exercise goes on as
# ever once the student has pressed a key, and the end says why on standard error.
UnwritableFolderIsSaid() {
    : >"$TMUX_WORK/not-a-folder"
    tmux_start "trap : INT HUP; '$program' --results '$TMUX_WORK/not-a-folder' --student student 2>'$TMUX_WORK/err'"
    wait_for_row 8 "Результат этой попытки не будет сохранён: папка недоступна" 7
    row_holds 9 "$TMUX_WORK/not-a-folder: Not a directory" 7 || fail "no reason on row 9"
    tmux_keys Space
    wait_for_row 17 "  OK  " 37
    ! screen_holds "Not a directory" || fail "the notice was left on the title screen"
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_keys C-c
    wait_for_exit
    [ "$EXIT_STATUS" = 130 ] || fail "status $EXIT_STATUS after Ctrl+C"
    [ "$(wc -l <"$TMUX_WORK/err")" = 1 ] || fail "not one line: $(cat "$TMUX_WORK/err")"
    # The file and why it could not be saved, not only that it was not.
    grep -q "not-a-folder/commandlab-student-[^ ]*\.jsonl: Not a directory$" "$TMUX_WORK/err" ||
        fail "$(cat "$TMUX_WORK/err")"
}

# A user's settings that name a relative folder: said on the screen, and nothing is saved.
WronglyNamedFolderIsSaid() {
    mkdir -p "$TMUX_WORK/config/switching-labs"
    echo "results = results" >"$TMUX_WORK/config/switching-labs/labs.conf"
    tmux_start "trap : INT HUP; cd '$results' && XDG_CONFIG_HOME='$TMUX_WORK/config' '$program' --student student 2>/dev/null"
    wait_for_row 8 "Результат этой попытки не будет сохранён: папка недоступна" 7
    row_holds 9 "$TMUX_WORK/config/switching-labs/labs.conf: results must" 7 ||
        fail "no reason on row 9"
    tmux_keys Space
    wait_for_row 17 "  OK  " 37
    tmux_keys C-c
    wait_for_exit
    [ -z "$(ls -A "$results")" ] || fail "saved in the relative folder: $(ls -A "$results")"
    [ -f "$XDG_STATE_HOME/switching-labs/commandlab-$(id -un).attempt" ] ||
        fail "not kept where no results folder is: $(find "$XDG_STATE_HOME")"
}

# Started as nohup starts it, with records on: a hang-up the starter ignored leaves the program
# running, and the record is still saved when Ctrl+C ends it.
IgnoredHangUpStaysIgnored() {
    tmux_start "trap : INT; trap '' HUP; sh -c 'echo \$\$ >\"\$0\"; exec \"\$@\"' '$TMUX_WORK/pid' '$program' --results '$results' --student student"
    wait_for_row 17 "  OK  " 37
    local pid
    pid=$(cat "$TMUX_WORK/pid")
    kill -HUP "$pid"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "a hang-up the starter ignored ended the program"
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_keys C-c
    wait_for_exit
    [ "$EXIT_STATUS" = 130 ] || fail "status $EXIT_STATUS after Ctrl+C"
    the_record
    grep -q '"end":"abandoned"' "$record_file" || fail "not abandoned: $(cat "$record_file")"
}

# FIFOs where records were once kept, and one in place of the folder: nothing blocks, Ctrl+C
# and SIGTERM end the program and give the terminal back.
FifosNeverBlock() {
    mkfifo "$results/commandlab-student.jsonl" "$results/.commandlab-student.jsonl" "$TMUX_WORK/fifo"
    local folder signal status command
    for folder in "$results" "$TMUX_WORK/fifo"; do
        for signal in INT TERM; do
            command="trap : INT HUP; sh -c 'echo \$\$ >\"\$0\"; exec \"\$@\"' '$TMUX_WORK/pid' '$program' --results '$folder' --student student 2>/dev/null"
            if [ -f "$TMUX_STATUS_FILE" ]; then
                # The same pane again, as tmux_start runs it.
                rm -f "$TMUX_STATUS_FILE"
                tmux_cmd respawn-pane -k -t lab:main "$command; echo \$? >'$TMUX_STATUS_FILE.tmp'; mv '$TMUX_STATUS_FILE.tmp' '$TMUX_STATUS_FILE'; exec cat >/dev/null"
            else
                tmux_start "$command"
            fi
            if [ "$folder" != "$results" ]; then
                wait_for_row 8 "Результат этой попытки не будет сохранён" 7
                tmux_keys Space
            fi
            wait_for_row 17 "  OK  " 37
            if [ "$signal" = INT ]; then tmux_keys C-c; else kill -TERM "$(cat "$TMUX_WORK/pid")"; fi
            wait_for_exit
            status=$([ "$signal" = INT ] && echo 130 || echo 143)
            [ "$EXIT_STATUS" = "$status" ] || fail "status $EXIT_STATUS after SIG$signal with $folder"
            [ "$(tmux_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
        done
    done
    [ "$(find "$results" -name 'commandlab-student-*' | wc -l)" = 2 ] ||
        fail "not two records beside the FIFOs: $(ls -a "$results")"
}

# The terminal suite's whole exercise, played with a results folder.
WholeExerciseIsRecorded() {
    tmux_require
    local recording="$TMUX_WORK/recording-commandlab"
    printf '#!/bin/sh\nexec "%s" --results "%s" --student student "$@"\n' "$program" "$results" >"$recording"
    chmod +x "$recording"
    bash "$here/../terminal/terminal-cases.sh" WholeExercise "$recording" >/dev/null ||
        fail "the whole exercise did not end as it should"
    the_record
    grep -q '"end":"verdict","errors":0' "$record_file" || fail "no verdict: $(cat "$record_file")"
    [ ! -e "$kept_attempt" ] || fail "an attempt that reached its end is still kept"
    "$program" --check "$record_file" >"$TMUX_WORK/check" || fail "check failed: $(cat "$TMUX_WORK/check")"
    sed 's/"errors":0/"errors":1/' "$record_file" >"$TMUX_WORK/edited.jsonl"
    if "$program" --check "$TMUX_WORK/edited.jsonl" >/dev/null; then
        fail "an edited record passed"
    fi
}

# A record that cannot be saved at the end (here: larger than the file size limit allows) is
# said on the screen over the last one, and the program ends once the student has seen it.
RecordNotSavedIsSaidAtTheEnd() {
    tmux_require
    local limited="$TMUX_WORK/limited-commandlab"
    printf '#!/bin/sh\ntrap "" XFSZ\nulimit -f 1\nexec "%s" --results "%s" --student student "$@" 2>"%s"\n' \
        "$program" "$results" "$TMUX_WORK/err" >"$limited"
    chmod +x "$limited"
    AFTER_THE_VERDICT='wait_for_row 8 "Результат этой попытки не сохранён:" 7
        row_holds 9 "/" 7 || fail "no path on row 9"
        tmux_keys Space' \
        bash "$here/../terminal/terminal-cases.sh" WholeExercise "$limited" >/dev/null ||
        fail "the exercise did not end with the notice"
    [ -z "$(ls -A "$results")" ] || fail "left behind: $(ls -A "$results")"
    grep -q "File too large" "$TMUX_WORK/err" || fail "standard error: $(cat "$TMUX_WORK/err")"
}

# The terminal closed under the program, five times, mid-exercise: each time the record lies
# whole under its name, and the next start asks whether to go on. Нет starts afresh and leaves
# the record as it was; a last start takes the attempt back with Да, replays it to where it was
# left, and the same record, saved over at the next close, holds every key and the break.
KilledPaneLeavesItsRecordWhole() {
    tmux_require
    local round pid records command
    command="sh -c 'echo \$\$ >\"\$0\"; exec \"\$@\"' '$TMUX_WORK/pid' '$program' --results '$results' --student student 2>/dev/null"
    for round in 1 2 3 4 5 6; do
        rm -f "$TMUX_WORK/pid"
        if [ "$round" = 1 ]; then
            tmux_start "$command"
        else
            tmux_cmd new-window -d -t lab: -n main "$command"
            wait_until [ -s "$TMUX_WORK/pid" ] || fail "round $round did not start"
            wait_for_row 13 "< Да >  < Нет >" 33
            row_holds 10 "Продолжить прерванную работу?" 26 || fail "no question in round $round"
            if [ "$round" = 6 ]; then
                tmux_keys Enter
                # Back where it was left: the second structure value typed, not yet entered.
                wait_for_row 10 "MA= 2♥" 39
                row_holds 6 "NA= 3" 39 || fail "the first value is not back"
                tmux_keys Enter
                wait_for_screen_without "MA= 2♥"
            else
                tmux_keys Right
                tmux_keys Enter
            fi
        fi
        if [ "$round" != 6 ]; then
            wait_for_row 17 "  OK  " 37
            tmux_keys Space
            wait_for_row 6 " NA=" 38
            tmux_type 3
            tmux_keys Enter
            wait_for_row 10 "MA= ♥" 39
            tmux_type 2
            wait_for_row 10 "MA= 2♥" 39
        fi
        pid=$(cat "$TMUX_WORK/pid")
        tmux_cmd kill-pane -t lab:main
        wait_until sh -c "! kill -0 $pid 2>/dev/null" || fail "round $round: the program outlived its terminal"
        records=$(find "$results" -name 'commandlab-student-*.jsonl' | sort)
        [ "$(printf '%s\n' "$records" | grep -c .)" = "$((round < 6 ? round : 5))" ] ||
            fail "round $round: $(ls -a "$results")"
        [ -z "$(find "$results" -name '.commandlab-student-*')" ] || fail "round $round left a dot-name: $(ls -a "$results")"
        # shellcheck disable=SC2086
        LC_ALL=C.UTF-8 "$program" --check $records >"$TMUX_WORK/check" || fail "round $round: $(cat "$TMUX_WORK/check")"
    done
    [ "$(grep -c 'holds: abandoned, 0 errors' "$TMUX_WORK/check")" = 5 ] || fail "$(cat "$TMUX_WORK/check")"
    [ "$(grep -c 'resumed after a break: 1' "$TMUX_WORK/check")" = 1 ] || fail "$(cat "$TMUX_WORK/check")"
    grep -l '"interruptions"' $records | xargs grep -q '"keys":\[32,51,13,50,13\]' ||
        fail "the resumed record lacks its keys: $(cat $records)"
}

# An instructor's resume = no: the attempt is not kept, and the next start asks nothing.
ResumeOffKeepsNothing() {
    mkdir -p "$TMUX_WORK/config/switching-labs"
    echo "resume = no" >"$TMUX_WORK/config/switching-labs/labs.conf"
    export XDG_CONFIG_HOME="$TMUX_WORK/config"
    start_and_type_na "$results"
    tmux_keys C-c
    wait_for_exit
    the_record
    [ ! -e "$kept_attempt" ] || fail "kept with resume = no"
    [ ! -e "$XDG_STATE_HOME/switching-labs" ] || fail "kept in the state folder with resume = no"
}

run_case "$case_name"
