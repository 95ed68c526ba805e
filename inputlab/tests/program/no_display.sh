#!/bin/sh
# Without a display the program says so on one line of stderr, in Russian where the locale is
# UTF-8 and in ASCII English elsewhere, and ends with status 1 instead of aborting.
set -u
program=$1
fail=0
check() { # locale, DISPLAY value, expected text
    err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL="$1" DISPLAY="$2" "$program" 2>&1 >/dev/null)
    status=$?
    lines=$(printf '%s\n' "$err" | wc -l)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$err" | grep -q "$3"; then
        echo "LC_ALL=$1 DISPLAY='$2': status $status, stderr: $err"
        fail=1
    fi
    if [ "$1" = C ] && printf '%s' "$err" | LC_ALL=C grep -q '[^ -~]'; then
        echo "LC_ALL=C: not plain ASCII: $err"
        fail=1
    fi
}
check C.UTF-8 "" "нужен графический сеанс"
check C.UTF-8 ":97" "нужен графический сеанс"
check C "" "a graphical session is needed"
exit $fail
