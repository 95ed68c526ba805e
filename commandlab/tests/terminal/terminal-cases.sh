#!/bin/bash
# The real commandlab in a real terminal. Usage: terminal-cases.sh CASE PROGRAM
set -u
here=$(dirname "$0")
# shellcheck source=tmux-driver.sh
. "$here/tmux-driver.sh"

case_name=$1
program=$2

title_screen_shown() {
    wait_for_row 1 "Лабораторная работа No. 3" 27
    wait_for_row 7 "╔" 22
    row_holds 7 "╗" 58 || fail "no ╗ at row 7, column 58"
    row_holds 19 "╚" 22 || fail "no ╚ at row 19, column 22"
    local fill
    fill=$(printf '░%.0s' $(seq 80))
    row_holds 2 "$fill" 1 || fail "row 2 is not the ░ fill"
}

TitleScreen() {
    tmux_start "$program"
    title_screen_shown
    tmux_keys Enter
    wait_for_screen "ВВОД СТРУКТУРНЫХ ПАРАМЕТРОВ КС"
}

# Digits, Backspace and Enter through ReadNumber, the arrows through the yes/no
# chooser, on to the packet-forming program.
StructureQuestions() {
    tmux_start "$program"
    title_screen_shown
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_type 5
    tmux_keys BSpace
    tmux_type 4
    tmux_keys Enter
    wait_for_row 10 " MA=" 38
    row_holds 6 "4" 43 || fail "NA does not show 4 after 5, Backspace, 4"
    tmux_type 2
    tmux_keys Enter
    wait_for_row 14 " KA=" 38
    tmux_type 3
    tmux_keys Enter
    wait_for_row 18 " MB=" 38
    tmux_type 2
    tmux_keys Enter
    wait_for_row 7 "Введите число  КПН:" 30
    tmux_type 1
    tmux_keys Enter
    wait_for_row 7 "Введите номер выхода КС, " 12
    tmux_type 3
    tmux_keys Enter
    wait_for_screen "< Нет >"
    # Right then Left is back on "< Да >": the same set is asked again.
    tmux_keys Right Left Enter
    wait_for_screen_without "Есть ли ошибка"
    wait_for_row 7 "Введите номер выхода КС, " 12
    tmux_type 3
    tmux_keys Enter
    wait_for_screen "< Нет >"
    tmux_keys Right Enter
    wait_for_row 7 "Введите число  КСГ:" 30
    for next in " КПВ" "ККПВ" " КПЗ" "ШК"; do
        tmux_type 0
        tmux_keys Enter
        wait_for_row 7 "Введите число $next" 30
    done
    tmux_type 0
    tmux_keys Enter
    wait_for_screen "Введите число заявок в БЗ на формирование ППК"
    tmux_type 1
    tmux_keys Enter
    wait_for_screen "ЗАПУCК ПРОГРАММЫ ФОРМИРОВАНИЯ ППК"
}

ResizeBelowMinimumAndBack() {
    tmux_start "$program"
    title_screen_shown
    tmux_resize 70 20
    wait_for_screen "Увеличьте окно терминала до 80x25"
    tmux_resize 80 25
    title_screen_shown
    # The key the title screen waits for still works after the resizes.
    tmux_keys Enter
    wait_for_screen "ВВОД СТРУКТУРНЫХ ПАРАМЕТРОВ КС"
}

# Starts the program under a shell that outlives a Ctrl+C or a signal to the program
# and records the terminal modes before and after it, and the program's process id.
start_recording_modes() {
    modes="$TMUX_WORK/modes"
    tmux_start "trap : INT; stty -a >'$modes.before'; sh -c 'echo \$\$ >\"$TMUX_WORK/pid\"; exec \"$program\"'; s=\$?; stty -a >'$modes.after'; (exit \$s)"
    title_screen_shown
    [ "$(tmux_flag alternate_on)" = 1 ] || fail "the program does not use the alternate screen"
}

expect_ended_restored() {
    wait_for_exit
    [ "$EXIT_STATUS" = "$1" ] || fail "status $EXIT_STATUS, not $1"
    [ "$(tmux_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
    [ "$(tmux_flag cursor_flag)" = 1 ] || fail "the cursor is still hidden"
    diff "$modes.before" "$modes.after" >&2 || fail "the terminal modes changed"
}

CtrlCRestoresTheTerminal() {
    start_recording_modes
    tmux_keys C-c
    expect_ended_restored 130
}

SigtermRestoresTheTerminal() {
    start_recording_modes
    kill -TERM "$(cat "$TMUX_WORK/pid")"
    expect_ended_restored 143
}

# Closing the pane takes the terminal away: end of input or a hang-up, whichever the
# program notices first, ends it.
LossOfTheTerminalEndsTheProgram() {
    tmux_start "trap : HUP; '$program'"
    title_screen_shown
    tmux_cmd kill-pane -t lab
    wait_for_exit
    case "$EXIT_STATUS" in
    1 | 129) ;;
    *) fail "status $EXIT_STATUS after the terminal went away, not 1 or 129" ;;
    esac
}

NotATerminal() {
    local work=$TMUX_WORK
    "$program" </dev/null >"$work/out" 2>"$work/err"
    local status=$?
    [ "$status" = 1 ] || fail "status $status without a terminal, not 1"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "standard error is not one line: $(cat "$work/err")"
    grep -q commandlab "$work/err" || fail "the line does not name commandlab"
    [ ! -s "$work/out" ] || fail "something was written to standard output"
}

"$case_name"
echo "PASS: $case_name"
