#!/bin/sh
# A display platform that cannot start (Wayland named with no compositor, beside a working X
# server; a platform Qt does not have) is told on one line of stderr, in Russian where the locale
# is UTF-8 and in ASCII English elsewhere, and ends the program with status 1 instead of an abort.
# Run with DISPLAY on an X server.
set -u
program=$1
. "$(dirname "$0")/refusal.sh"
check() { # locale, platform, expected text
    err=$(env -u WAYLAND_DISPLAY LC_ALL="$1" QT_QPA_PLATFORM="$2" XDG_RUNTIME_DIR="$(mktemp -d)" \
        "$program" 2>&1 >/dev/null)
    judge_refusal "$1" "QT_QPA_PLATFORM=$2" $? "$err" "$3"
}
check C.UTF-8 wayland "платформа QT_QPA_PLATFORM=wayland не запускается"
check C wayland "the display platform QT_QPA_PLATFORM=wayland does not start"
check C.UTF-8 no-such-platform "платформа QT_QPA_PLATFORM=no-such-platform не запускается"
exit $fail
