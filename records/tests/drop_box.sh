#!/bin/sh
# A results folder as an instructor sets it up for a class: a drop box (mode 3733, the
# instructors' group) in which students create their records but cannot list, read, replace or
# remove anyone else's, while the instructors read them all. Made with real accounts, so it runs
# as root only. Usage: drop_box.sh WRITER
set -u
writer=$1
. "$(dirname "$0")/drop-box-accounts.sh"
cp "$writer" "$work/writer" && chmod 755 "$work/writer"
fail() { echo "FAIL: $1"; exit 1; }

first=$(as "$student1" "$work/writer" "$box" "$student1") || fail "student 1 could not save"
[ "$(stat -c '%U %G %a' "$first")" = "$student1 $group 640" ] ||
    fail "student 1's record is $(stat -c '%U %G %a' "$first")"
# Student 2 under student 1's name: a file of student 2's own, student 1's untouched.
second=$(as "$student2" "$work/writer" "$box" "$student1") || fail "student 2 could not save"
[ "$(stat -c %U "$second")" = "$student2" ] || fail "student 2's record is not student 2's"
as "$student2" ls "$box" >/dev/null 2>&1 && fail "a student can list the drop box"
as "$student2" cat "$first" >/dev/null 2>&1 && fail "a student can read another's record"
as "$student2" rm -f "$first" 2>/dev/null
as "$student2" mv "$second" "$first" 2>/dev/null
as "$student2" sh -c ": >'$first'" 2>/dev/null
[ -f "$first" ] && [ "$(stat -c %U "$first")" = "$student1" ] &&
    grep -qx "{\"student\":\"$student1\"}" "$first" || fail "student 2 changed student 1's record"
[ "$(as "$teacher" ls "$box" | wc -l)" = 2 ] || fail "the instructor does not see both records"
as "$teacher" cat "$first" "$second" >/dev/null || fail "the instructor cannot read the records"
echo "PASS"
