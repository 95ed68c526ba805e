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

# A number as the program reads it: its digits, then Enter.
answer() {
    tmux_type "$1"
    tmux_keys Enter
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
    answer 4
    wait_for_row 10 " MA=" 38
    row_holds 6 "4" 43 || fail "NA does not show 4 after 5, Backspace, 4"
    answer 2
    wait_for_row 14 " KA=" 38
    answer 3
    wait_for_row 18 " MB=" 38
    answer 2
    wait_for_row 7 "Введите число  КПН:" 30
    answer 1
    wait_for_row 7 "Введите номер выхода КС, " 12
    answer 3
    wait_for_screen "< Нет >"
    # Right then Left is back on "< Да >": the same set is asked again.
    tmux_keys Right Left Enter
    wait_for_screen_without "Есть ли ошибка"
    wait_for_row 7 "Введите номер выхода КС, " 12
    answer 3
    wait_for_screen "< Нет >"
    tmux_keys Right Enter
    wait_for_row 7 "Введите число  КСГ:" 30
    # A КСГ set too, so that a stage can be served and the opening goes on.
    answer 1
    wait_for_row 7 "Введите номер выхода КС, " 12
    answer 4
    wait_for_screen "< Нет >"
    tmux_keys Right Enter
    wait_for_row 7 "Введите число  КПВ:" 30
    for next in "ККПВ" " КПЗ" "ШК"; do
        answer 0
        wait_for_row 7 "Введите число $next" 30
    done
    answer 0
    wait_for_screen "Введите число заявок в БЗ на формирование ППК"
    answer 1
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

# A key typed while the window is too small is dropped: the student cannot see what it
# does. Keys typed once the screen is back count.
KeysWhileTheWindowIsTooSmall() {
    start_recording_modes
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_resize 70 20
    wait_for_screen "Увеличьте окно терминала до 80x25"
    tmux_type 1
    tmux_keys Enter
    sleep 1
    tmux_resize 80 25
    wait_for_row 6 " NA=" 38
    tmux_type 6
    tmux_keys Enter
    wait_for_row 10 " MA=" 38
    row_holds 6 "6 " 43 || fail "NA does not show 6 alone"
    tmux_keys C-c
    expect_ended_restored 130
}

# tmux tells the program of a new size a little after the resize, so keys typed at once
# after enlarging may come before word of it: they count, the terminal being large by then.
KeysAroundAResize() {
    start_recording_modes
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_resize 70 20
    wait_for_screen "Увеличьте окно терминала до 80x25"
    tmux_resize 80 25
    tmux_keys 1 6 Enter
    wait_for_row 10 " MA=" 38
    row_holds 6 "16 " 43 || fail "NA does not show 16"
    tmux_keys C-c
    expect_ended_restored 130
}

# Starts the program under a shell that outlives a Ctrl+C, a signal to the program or
# the loss of the terminal, and records the terminal modes before and after it and the
# program's process id. $1: redirections for the program; $2: shell commands run just
# before it (with a closing ";"), such as setting TERM or ignoring a signal.
start_recorded() {
    modes="$TMUX_WORK/modes"
    cat >"$TMUX_WORK/run" <<RUN
trap : INT HUP
stty -a >'$modes.before'
sh -c '${2:-} echo \$\$ >"\$0"; exec "\$@"' '$TMUX_WORK/pid' '$program' ${1:-}
s=\$?
stty -a >'$modes.after'
(exit \$s)
RUN
    tmux_start ". '$TMUX_WORK/run'"
}

start_recording_modes() {
    start_recorded
    title_screen_shown
    [ "$(tmux_flag alternate_on)" = 1 ] || fail "the program does not use the alternate screen"
}

expect_ended_restored() {
    wait_for_exit
    [ "$EXIT_STATUS" = "$1" ] || fail "status $EXIT_STATUS, not $1"
    [ "$(tmux_modes)" = "$(tmux_modes fresh)" ] ||
        fail "terminal modes $(tmux_modes), not those of a fresh pane: $(tmux_modes fresh)"
    diff "$modes.before" "$modes.after" >&2 || fail "the terminal modes changed"
}

CtrlCRestoresTheTerminal() {
    start_recording_modes
    tmux_keys C-c
    expect_ended_restored 130
}

# Interrupted with a digit typed and the caret in the field.
CtrlCDuringAnEdit() {
    start_recording_modes
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_type 1
    wait_for_row 6 "1♥" 43
    tmux_keys C-c
    expect_ended_restored 130
}

# Started as nohup starts it, with hang-ups ignored: a hang-up leaves it running.
IgnoredHangUpStaysIgnored() {
    start_recorded "" 'trap "" HUP;'
    title_screen_shown
    local pid
    pid=$(cat "$TMUX_WORK/pid")
    kill -HUP "$pid"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "a hang-up the starter ignored ended the program"
    tmux_keys Enter
    wait_for_screen "ВВОД СТРУКТУРНЫХ ПАРАМЕТРОВ КС"
    tmux_keys C-c
    expect_ended_restored 130
}

# Ctrl+S would stop the terminal's output until Ctrl+Q; the program turns that off
# while it runs (and the modes compared at the end show it back on).
CtrlSDoesNotStopTheScreen() {
    start_recording_modes
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_keys C-s
    tmux_type 4
    wait_for_row 6 "4♥" 43
    tmux_keys C-c
    expect_ended_restored 130
}

# The numeric keypad: its digits type digits, its Enter acts as Enter, also in the yes/no
# chooser, where an "M" would move the choice to "< Нет >".
NumericKeypad() {
    start_recording_modes
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_keys KP1 KP6 KPEnter
    wait_for_row 10 " MA=" 38
    row_holds 6 "16 " 43 || fail "NA does not show 16 from the keypad"
    local value
    for value in 2 3 2; do
        tmux_keys "KP$value" KPEnter
    done
    wait_for_row 7 "Введите число  КПН:" 30
    tmux_keys KP1 KPEnter
    wait_for_row 7 "Введите номер выхода КС, " 12
    tmux_keys KP3 KPEnter
    wait_for_screen "< Нет >"
    # Enter on "< Да >": the same set is asked again.
    tmux_keys KPEnter
    wait_for_screen_without "Есть ли ошибка"
    wait_for_row 7 "Введите номер выхода КС, " 12
    tmux_keys C-c
    expect_ended_restored 130
}

SigtermRestoresTheTerminal() {
    start_recording_modes
    kill -TERM "$(cat "$TMUX_WORK/pid")"
    expect_ended_restored 143
}

# Zombies aside: those are for the tmux server to reap.
# shellcheck disable=SC2009 # the process states of a session, not names
session_empty() { ! ps -o stat= -s "$1" | grep -qv '^Z'; }

# Closing the pane takes the terminal away: end of input or a hang-up, whichever the
# program notices first, ends it, and nothing started in the pane outlives it.
LossOfTheTerminalEndsTheProgram() {
    start_recording_modes
    local pid session
    pid=$(cat "$TMUX_WORK/pid")
    session=$(tmux_flag pane_pid)
    tmux_cmd kill-pane -t lab:main
    wait_for_exit
    case "$EXIT_STATUS" in
    1 | 129) ;;
    *) fail "status $EXIT_STATUS after the terminal went away, not 1 or 129" ;;
    esac
    wait_until session_empty "$session" ||
        fail "left in the pane's session: $(ps -o pid=,args= -s "$session")"
    ! kill -0 "$pid" 2>/dev/null || fail "process $pid is still there"
}

# The exercise the whole-run cases play: one request of ЭОВ 6, whose only step joins the
# calling subscriber to the one КПЗ set.
NA=2 MA=2 KA=2 MB=2
KPZ_OUTPUT=4 CALLER=3
switch_a=$(((CALLER - 1) / NA + 1))
switch_b=$(((KPZ_OUTPUT - 1) / MB + 1))
LINK=$(((switch_a - 1) * MA + switch_b))
# Fields: still to issue, operation, unit, Y, X.
COMMANDS=("1 0 $switch_a $((CALLER - (switch_a - 1) * NA)) $switch_b"
    "1 0 $((KA + switch_b)) $((KPZ_OUTPUT - (switch_b - 1) * MB)) $switch_a")

# From the title screen through the opening and the request's composition to the
# question of the first free БПК.
reach_first_free_question() {
    tmux_keys Space
    local row label value kind
    while read -r row label value; do
        wait_for_row "$row" " $label=" 38
        answer "$value"
    done <<<"6 NA $NA
10 MA $MA
14 KA $KA
18 MB $MB"
    for kind in " КПН" " КСГ" " КПВ" "ККПВ"; do
        wait_for_row 7 "Введите число $kind:" 30
        answer 0
    done
    wait_for_row 7 "Введите число  КПЗ:" 30
    answer 1
    wait_for_row 7 "Введите номер выхода КС, " 12
    answer "$KPZ_OUTPUT"
    wait_for_screen "< Нет >"
    tmux_keys Right Enter
    wait_for_row 7 "Введите число ШК" 30
    answer 0
    wait_for_screen "Введите число заявок в БЗ на формирование ППК"
    answer 1
    wait_for_row 3 "Введите содержимое 1-й ячейки буфера запросов" 4
    answer "$CALLER"
    wait_for_row 4 "Номер этапа обслуживания вызова (ЭОВ)=" 6
    answer 6
    wait_for_row 3 "Номер  КПЗ =" 6
    answer 1
    wait_for_row 4 "Номер ПЛ-AБ для подключения  КПЗ =" 7
    answer "$LINK"
    wait_for_screen "Введите номер 1-ого БПК"
}

# Every answer up to the first free question typed ahead at 16 keys a second, without waiting
# for a screen: each key is taken by the question it was typed for.
TypedAheadAtSixteenKeysASecond() {
    start_recording_modes
    local keys=(Space) value
    for value in $NA $MA $KA $MB 0 0 0 0 1 $KPZ_OUTPUT; do
        keys+=("$value" Enter)
    done
    keys+=(Right Enter)
    for value in 0 1 $CALLER 6 1 $LINK; do
        keys+=("$value" Enter)
    done
    local key
    for key in "${keys[@]}"; do
        tmux_cmd send-keys -t lab:main "$key"
        sleep 0.0625
    done
    wait_for_screen "Введите номер 1-ого БПК"
    row_holds 4 "Номер ПЛ-AБ для подключения  КПЗ = $LINK" 7 ||
        fail "the link typed ahead is not the one shown"
    tmux_keys C-c
    expect_ended_restored 130
}

# Ten elements two columns apart: the БПК states (row 3) or the request field (row 4) of
# the status frame.
status_bits() { tmux_cells "$1" 55 10 2; }

# The lowest free БПК of the states shown.
first_free_buffer() {
    local bits
    bits=$(status_bits 3)
    [[ $bits == *1* ]] || fail "no free БПК in '$bits'"
    bits=${bits%%1*}
    echo $((${#bits} + 1))
}

# BITS with element $2 (from 1) set to $3.
with_bit() { printf '%s' "${1:0:$2-1}$3${1:$2}"; }

# An instruction pop-up, taken away with a key.
dismiss() {
    wait_for_screen "$1"
    tmux_keys Space
    wait_for_screen_without "$1"
}

# Packet forming from the first free БПК on: the state edit, the length, the commands and
# the request field edit.
enter_packet() {
    local buffer=$1 k field
    answer "$buffer"
    dismiss "Внесите изменения в массив состояний БПК"
    tmux_type "$(with_bit "$(status_bits 3)" "$buffer" 0)"
    wait_for_row 19 " ЭОВ:" 3
    answer ${#COMMANDS[@]}
    for ((k = 1; k <= ${#COMMANDS[@]}; k++)); do
        dismiss "Введите ПК-$k,"
        for field in ${COMMANDS[k - 1]}; do
            answer "$field"
        done
    done
    dismiss "Внесите изменения в поле заявок"
    tmux_type "$(with_bit "$(status_bits 4)" "$buffer" 1)"
}

# The one start of the issuing program: every command issued, the request withdrawn, no
# second start.
issue_packet() {
    local buffer=$1 k fields units=$((KA + MA))
    wait_for_row 4 "В порядке просмотра поля заявок" 3
    local field
    field=$(tmux_cells 3 17 10 2)
    [ "$field" = "$(with_bit 0000000000 "$buffer" 1)" ] || fail "request field $field"
    answer "$buffer"
    for ((k = 1; k <= ${#COMMANDS[@]}; k++)); do
        read -ra fields <<<"${COMMANDS[k - 1]}"
        wait_for_row 5 "выдачи ПК-$k" 26
        tmux_keys Enter
        wait_for_row 7 "выдачи ПК-$k" 24
        tmux_keys Enter
        wait_for_row 12 "Для отметки о выдаче" 7
        answer 0
        wait_for_row 12 "Для отметки о занятии" 4
        tmux_type "$(with_bit "$(tmux_cells 5 47 $units 2)" "${fields[2]}" 0)"
    done
    wait_for_row 12 "Следует ли снять заявку" 5
    tmux_keys Enter
    wait_for_row 12 "Внесите соответствующие изменения" 5
    tmux_type "$(with_bit "$(tmux_cells 7 52 10 2)" "$buffer" 0)"
    wait_for_row 12 "Потребуется ли запуск" 5
    tmux_keys Right Enter
}

# Title to verdict with no wrong answer on the real binary; the БПК come from the clock, so
# the answers that depend on them are read off the screen.
WholeExercise() {
    start_recording_modes
    reach_first_free_question
    local buffer
    buffer=$(first_free_buffer)
    enter_packet "$buffer"
    issue_packet "$buffer"
    wait_for_row 10 " ОШИБОК НЕ БЫЛО !!! " 23
    tmux_keys Space
    # What a wrapped program shows after the verdict before it ends, if anything.
    eval "${AFTER_THE_VERDICT:-}"
    expect_ended_restored 0
}

styled_screen_is() { [ "$(tmux_styled_screen)" = "$1" ]; }

# The pop-up with a half-typed answer goes when the window is too small and comes back
# cell for cell, colours included; the answer typed before is still there.
ResizeDuringAPopUp() {
    start_recording_modes
    reach_first_free_question
    local buffer shown
    buffer=$(first_free_buffer)
    tmux_type "$buffer"
    wait_for_row 12 "$buffer♥" 40
    shown=$(tmux_styled_screen)
    tmux_resize 70 20
    wait_for_screen "Увеличьте окно терминала до 80x25"
    tmux_resize 80 25
    if ! wait_until styled_screen_is "$shown"; then
        diff <(echo "$shown") <(tmux_styled_screen) >&2
        fail "the pop-up is not shown as it was"
    fi
    tmux_keys Enter
    wait_for_screen "Внесите изменения в массив состояний БПК"
    tmux_keys C-c
    expect_ended_restored 130
}

# One send of 1000 digits and Backspaces into the NA field, far faster than anyone
# types: dropped whole, the field still empty; the keys typed after it count.
BurstOfKeys() {
    start_recording_modes
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    local keys=(1) i
    for ((i = 0; i < 499; i++)); do
        keys+=($((i % 10)) BSpace)
    done
    keys+=(6 Enter)
    tmux_keys "${keys[@]}"
    sleep 0.3
    row_holds 6 "♥ " 43 || fail "the burst reached the NA field"
    tmux_type 16
    tmux_keys Enter
    wait_for_row 10 " MA=" 38
    row_holds 6 "16 " 43 || fail "NA does not show 16 after the burst"
    tmux_keys C-c
    expect_ended_restored 130
}

# A paste types nothing: 500 characters sent at once (a terminal that does not mark
# pastes), and a short one the terminal marks as pasted (tmux's paste-buffer -p).
PasteTypesNothing() {
    start_recording_modes
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_burst "$(printf '12\r%.0s' $(seq 166))12"
    tmux_cmd set-buffer "3"
    tmux_cmd paste-buffer -p -t lab:main
    tmux_cmd set-buffer $'45\r'
    tmux_cmd paste-buffer -p -t lab:main
    sleep 0.3
    row_holds 6 "♥ " 43 || fail "the paste reached the NA field"
    tmux_type 2
    tmux_keys Enter
    wait_for_row 10 " MA=" 38
    row_holds 6 "2 " 43 || fail "NA does not show 2 after the pastes"
    tmux_keys C-c
    expect_ended_restored 130
}

# Stopped with Ctrl+Z and taken up again with fg: the shell turns the marking of pastes off
# while it reads its line, and the program asks for it again, so a paste still types nothing.
PasteAfterSuspendTypesNothing() {
    tmux_start "bash --norc --noprofile -i"
    tmux_type "PS1='$ ' exec 2>&1"
    tmux_keys Enter
    tmux_type "'$program'"
    tmux_keys Enter
    title_screen_shown
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_keys C-z
    wait_for_screen_without " NA="
    tmux_type "fg"
    tmux_keys Enter
    wait_for_row 6 " NA=" 38
    tmux_cmd set-buffer "12"
    tmux_cmd paste-buffer -p -t lab:main
    sleep 0.3
    row_holds 6 "♥ " 43 || fail "the paste after fg reached the NA field"
    tmux_type 3
    tmux_keys Enter
    wait_for_row 10 " MA=" 38
    row_holds 6 "3 " 43 || fail "NA does not show 3 after the paste"
}

# The same digit twice, 30 or 50 ms apart (quickly, or brought close by a link), is two digits.
DigitTwiceQuicklyIsTwoDigits() {
    start_recording_modes
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    tmux_cmd send-keys -t lab:main 1
    sleep 0.03
    tmux_cmd send-keys -t lab:main 1
    sleep 0.3
    row_holds 6 "11♥" 43 || fail "NA does not show 11 after 1 and 1 30 ms apart"
    tmux_keys BSpace BSpace
    wait_for_row 6 "♥ " 43
    tmux_cmd send-keys -t lab:main 1
    sleep 0.05
    tmux_cmd send-keys -t lab:main 1
    sleep 0.3
    tmux_keys Enter
    wait_for_row 10 " MA=" 38
    row_holds 6 "11 " 43 || fail "NA does not show 11 after 1 and 1 50 ms apart"
    tmux_keys C-c
    expect_ended_restored 130
}

# A digit held down: the keyboard's delay, then a repeat every 30 ms. One digit is typed.
HeldDigitIsTypedOnce() {
    start_recording_modes
    tmux_keys Space
    wait_for_row 6 " NA=" 38
    local i
    tmux_cmd send-keys -t lab:main 3
    sleep 0.5
    for ((i = 0; i < 30; i++)); do
        tmux_cmd send-keys -t lab:main 3
        sleep 0.03
    done
    tmux_keys Enter
    wait_for_row 10 " MA=" 38
    row_holds 6 "3 " 43 || fail "NA does not show 3 alone"
    tmux_keys C-c
    expect_ended_restored 130
}

# F11 and F12 are keys like any other where any key is asked for.
FunctionKeysElevenAndTwelveAreAnyKey() {
    local key
    for key in F11 F12; do
        # A fresh start each time, with no attempt of the last one to take back.
        tmux_start "XDG_STATE_HOME='$TMUX_WORK/state-$key' '$program'"
        title_screen_shown
        tmux_keys "$key"
        wait_for_screen "ВВОД СТРУКТУРНЫХ ПАРАМЕТРОВ КС"
        tmux_cmd kill-server
        TMUX_SOCKET="labtest-$$-$RANDOM"
    done
}

# GNU screen in the pane, started in the C locale; $1: its options, $2: the command.
start_in_gnu_screen() {
    command -v screen >/dev/null 2>&1 || {
        echo "GNU screen is not installed; skipping" >&2
        exit 77
    }
    echo "startup_message off" >"$TMUX_WORK/screenrc"
    tmux_start "env LC_ALL=C screen $1 -c '$TMUX_WORK/screenrc' $2"
}

# `screen -U` passes UTF-8 on whatever the locale: with none set the screen draws right.
GnuScreenWithUtf8InTheCLocale() {
    start_in_gnu_screen -U "'$program'"
    title_screen_shown
    tmux_keys Enter
    wait_for_screen "ВВОД СТРУКТУРНЫХ ПАРАМЕТРОВ КС"
}

# Without -U screen turns each byte of UTF-8 into a character: the terminal is asked
# before anything is drawn, the program refuses with what to change and, since its window
# closes with it, waits for Enter before it goes.
GnuScreenWithoutUtf8RefusesAndWaits() {
    start_in_gnu_screen "" "'$program'"
    wait_for_screen "as screen -U"
    wait_for_screen "press Enter to close this window"
    sleep 0.5
    [ ! -f "$TMUX_STATUS_FILE" ] || fail "the window closed without waiting"
    tmux_keys Enter
    wait_for_exit
}

# Without a terminal on one side, or with one it cannot serve, the program refuses at
# once: one line on standard error, nothing sent to the terminal, its modes as they
# were. $1, $2: as for start_recorded.
refuses_with() {
    start_recorded "$1 2>'$TMUX_WORK/err'" "${2:-}"
    expect_ended_restored 1
    [ "$(wc -l <"$TMUX_WORK/err")" = 1 ] || fail "standard error is not one line: $(cat "$TMUX_WORK/err")"
    grep -q commandlab "$TMUX_WORK/err" || fail "the line does not name commandlab"
    [ -z "$(tmux_screen | tr -d ' \n')" ] || fail "something was written to the terminal"
}

InputNotATerminal() { refuses_with "</dev/null"; }

# A terminal that cannot move its cursor would show only the last row.
DumbTerminalIsRefused() {
    refuses_with "" 'TERM=dumb; export TERM;'
    grep -q "TERM=xterm-256color" "$TMUX_WORK/err" || fail "no advice: $(cat "$TMUX_WORK/err")"
}

UnknownTerminalTypeSaysWhatToSet() {
    refuses_with "" 'TERM=xterm-no-such-type; export TERM;'
    grep -q "TERM=xterm-no-such-type.*TERM=xterm-256color" "$TMUX_WORK/err" ||
        fail "no advice: $(cat "$TMUX_WORK/err")"
}

# tmux shows UTF-8: a KOI8-R locale would have the screen go out in KOI8-R and its Cyrillic
# and frames drawn as "�". The terminal is asked before anything is drawn, and the program
# refuses in ASCII, which both charsets show alike.
Koi8rLocaleInAUtf8Terminal() {
    locale -a 2>/dev/null | grep -qx 'ru_RU\.koi8r' || {
        echo "no ru_RU.KOI8-R locale (scripts/install-deps makes it); skipping" >&2
        exit 77
    }
    refuses_with "" 'LC_ALL=ru_RU.KOI8-R; export LC_ALL;'
    grep -q "the terminal shows UTF-8 but the locale (ru_RU.KOI8-R) has an 8-bit charset; set LANG=ru_RU.UTF-8" \
        "$TMUX_WORK/err" || fail "not told what to change: $(cat "$TMUX_WORK/err")"
    LC_ALL=C grep -q '[^ -~]' "$TMUX_WORK/err" && fail "not plain ASCII: $(cat "$TMUX_WORK/err")"
    return 0
}

OutputNotATerminal() {
    refuses_with ">'$TMUX_WORK/out'"
    [ ! -s "$TMUX_WORK/out" ] || fail "something was written to standard output"
    grep -q "вывод должен идти на терминал" "$TMUX_WORK/err" ||
        fail "does not say the output must go to the terminal: $(cat "$TMUX_WORK/err")"
}

# The line is in Russian for a UTF-8 locale and in plain ASCII in any other.
NotATerminal() {
    local work=$TMUX_WORK locale
    for locale in C.UTF-8 C; do
        LC_ALL=$locale "$program" </dev/null >"$work/out" 2>"$work/err"
        local status=$?
        [ "$status" = 1 ] || fail "status $status without a terminal, not 1"
        [ "$(wc -l <"$work/err")" = 1 ] || fail "standard error is not one line: $(cat "$work/err")"
        grep -q commandlab "$work/err" || fail "the line does not name commandlab"
        [ ! -s "$work/out" ] || fail "something was written to standard output"
        local non_ascii
        non_ascii=$(LC_ALL=C tr -d '\000-\177' <"$work/err" | wc -c)
        if [ "$locale" = C ]; then
            [ "$non_ascii" = 0 ] || fail "not plain ASCII in the C locale: $(cat "$work/err")"
        else
            grep -q "терминал" "$work/err" || fail "not in Russian: $(cat "$work/err")"
        fi
    done
}

run_case "$case_name"
