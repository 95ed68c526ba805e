#!/bin/sh
# A results folder as an instructor sets it up for a class: a drop box (mode 3733, the
# instructors' group) in which students create their records but cannot list, read, replace or
# remove anyone else's, while the instructors read them all. Made with real accounts, so it runs
# as root only. Usage: drop_box.sh WRITER
set -u
writer=$1
if [ "$(id -u)" != 0 ] || ! command -v useradd >/dev/null; then
    echo "not root (or no useradd): the drop box needs accounts of its own; skipping"
    exit 77
fi
tag=$$
student1=labs-s1-$tag student2=labs-s2-$tag teacher=labs-t-$tag group=labs-i-$tag
work=$(mktemp -d /tmp/labs-drop-box-XXXXXX)
chmod 755 "$work"
clean_up() {
    for user in "$student1" "$student2" "$teacher"; do userdel "$user" 2>/dev/null; done
    groupdel "$group" 2>/dev/null
    rm -rf "$work"
}
trap clean_up EXIT
groupadd "$group" && useradd -M -N "$student1" && useradd -M -N "$student2" &&
    useradd -M -N -G "$group" "$teacher" || { echo "cannot make the accounts; skipping"; exit 77; }
cp "$writer" "$work/writer" && chmod 755 "$work/writer"
box="$work/results"
# The instructor owns it; the group is the instructors', which every record takes.
mkdir "$box" && chown "$teacher:$group" "$box" && chmod 3733 "$box"
as() { user=$1; shift; setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups -- "$@"; }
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
