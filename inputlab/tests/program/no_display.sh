#!/bin/sh
# Without a display the program says so on one line of stderr, in Russian where the locale is
# UTF-8 and in ASCII English elsewhere, and ends with status 1 instead of aborting.
set -u
program=$1
. "$(dirname "$0")/refusal.sh"
check() { # locale, DISPLAY value, expected text
    err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL="$1" DISPLAY="$2" "$program" 2>&1 >/dev/null)
    judge_refusal "$1" "DISPLAY='$2'" $? "$err" "$3"
}
check C.UTF-8 "" "нужен графический сеанс"
check C.UTF-8 ":97" "нужен графический сеанс"
check C "" "a graphical session is needed"
exit $fail
