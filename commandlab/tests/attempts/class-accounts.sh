#!/bin/sh
# The class table of a drop box as the instructor's check makes it, with real accounts: a
# student who drops records under another's name, with or without the other's login, gets rows
# of the student's own account, flagged, and the other's row stays as it was; a link or a file
# the student planted where the table goes is never written through. Root only (it makes the
# accounts). Usage: class-accounts.sh COMMANDLAB FIXTURE
set -u
program=$1 fixture=$2
. "$(dirname "$0")/../../../records/tests/drop-box-accounts.sh"
cp "$program" "$work/commandlab" && chmod 755 "$work/commandlab"
fail() { echo "FAIL: $1"; exit 1; }
# The fixture's record as made under LOGIN ("-" for none) and dropped by USER as FILE.
drop() { # user login file
    if [ "$2" = - ]; then
        sed 's/"login":"",//; s/"student":"[^"]*"/"student":"Student One"/' "$fixture"
    else
        sed "s/\"login\":\"\"/\"login\":\"$2\"/; s/\"student\":\"[^\"]*\"/\"student\":\"Student One\"/" "$fixture"
    fi | as "$1" sh -c "cat >'$box/$3'" || fail "$1 could not drop $3"
}
drop "$student1" "$student1" commandlab-one.jsonl
drop "$student2" "$student2" commandlab-two-a.jsonl
drop "$student2" "$student1" commandlab-two-b.jsonl
drop "$student2" - commandlab-two-c.jsonl
drop "$student2" "" commandlab-two-d.jsonl
# What the instructor keeps, and what student 2 plants where the table goes.
printf 'the instructor own\n' >"$work/profile" && chown "$teacher" "$work/profile"
as "$student2" ln -s "$work/profile" "$box/linked.csv" || fail "cannot plant the link"
as "$student2" sh -c ": >'$box/class.csv'" || fail "cannot plant the file"

out=$(as "$teacher" env LC_ALL=C.UTF-8 "$work/commandlab" --check "$box" --csv "$box/linked.csv" 2>&1)
[ $? = 1 ] || fail "a link where the table goes does not fail the check"
printf '%s' "$out" | grep -q "linked.csv: a symbolic link, the table is not saved there" ||
    fail "the link is not said: $out"
[ "$(cat "$work/profile")" = "the instructor own" ] || fail "the table went through the link"

out=$(as "$teacher" env LC_ALL=C.UTF-8 "$work/commandlab" --check "$box" --csv "$box/class.csv" 2>&1)
status=$?
[ $status = 1 ] || fail "status $status for a name under two accounts"
for line in "commandlab-one.jsonl (file of $student1):" \
    "(file of $student1)" \
    "(ACCOUNTS DIFFER: made by $student1, the file belongs to $student2)" \
    "(NO ACCOUNT: the record names none, the file belongs to $student2)" \
    "NAME UNDER SEVERAL ACCOUNTS: Student One: $student1, $student2" \
    "5 records, 5 hold"; do
    printf '%s' "$out" | grep -qF -- "$line" || fail "no \"$line\" in: $out"
done
[ "$(printf '%s\n' "$out" | grep -c 'NO ACCOUNT')" = 2 ] || fail "not both records without a login flagged: $out"
[ "$(stat -c '%U %a' "$box/class.csv")" = "$teacher 600" ] ||
    fail "the table is $(stat -c '%U %a' "$box/class.csv"), not the instructor's own"
as "$student2" cat "$box/class.csv" >/dev/null 2>&1 && fail "student 2 reads the class table"
# Student 1's row is student 1's attempt alone; student 2's records make a row of their own.
rows=$(tail -n +2 "$box/class.csv" | tr -d '\r')
printf '%s\n' "$rows" | grep -q "^\"$student1\",\"Student One\",\"commandlab\",1,.*,да,да,экзамен$" ||
    fail "student 1's row is not student 1's alone: $rows"
printf '%s\n' "$rows" | grep -q "^\"$student2\",\"Student One\",\"commandlab\",4,.*,да,экзамен$" ||
    fail "student 2's records have no row of their own: $rows"
echo PASS
