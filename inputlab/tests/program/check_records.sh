#!/bin/sh
# The check of records as an instructor runs it, with no display: a record of a real attempt
# holds (status 0); the same record with an edited outcome or an edited answer does not
# (status 1, and the edited answer is found at its action); an unknown option gives the usage
# line and status 2. A record of another version whose screens differ holds by its input. A
# folder of records of both trainers gives the class table as CSV, one row per account, student
# and trainer, in Russian. A line that is no record gets the reason the one reader gives.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The records as this account made them: each names the account its file belongs to.
me=$(id -un)
record=$work/record.jsonl commandlab_record=$work/commandlab-record.jsonl
sed "s/\"student\":/\"login\":\"$me\",\"student\":/" "$2" >"$record"
sed "s/\"login\":\"\"/\"login\":\"$me\"/" "$3" >"$commandlab_record"
fail=0
run() { # expected status, expected text, arguments...
    want=$1 text=$2
    shift 2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$program" "$@" 2>&1)
    status=$?
    if [ "$status" -ne "$want" ] || ! printf '%s' "$out" | grep -q -- "$text"; then
        echo "$*: status $status (want $want), output: $out"
        fail=1
    fi
}
run 0 "1 record, 1 hold" --check "$record"
run 1 "NO ACCOUNT: the record names none" --check "$2"
sed 's/"errors":1,/"errors":1,"errors":1,/' "$record" >"$work/twice.jsonl"
run 1 "not a record of commandlab or inputlab: member named twice" --check "$work/twice.jsonl"
sed 's/"errors":1,/"errors":0,/' "$record" >"$work/outcome.jsonl"
run 1 "DOES NOT HOLD: recorded grade ОТЛИЧНО, 0 errors" --check "$work/outcome.jsonl"
sed 's/"Edit4":"11"/"Edit4":"00"/' "$record" >"$work/answer.jsonl"
run 1 "parts from the record at action 6 of" --check "$work/answer.jsonl"
cat "$record" "$work/answer.jsonl" >"$work/both.jsonl"
run 1 "2 records, 1 hold" --check "$work/both.jsonl"
# The record as a later version sees it, whose window after one press differs: it holds by its
# input; an edited outcome or answer still does not, nor the same change in its own version.
sed 's/"version":"1.0.2.2"/"version":"0.9"/; s/"seen":"a3c5229c"/"seen":"0badf00d"/' "$record" >"$work/other.jsonl"
run 0 "holds: grade ОТЛИЧНО, 1 error in 22 answers; saved by version 0.9: the screens differ from this version's, the outcome follows from the input" --check "$work/other.jsonl"
sed 's/"errors":1,/"errors":0,/' "$work/other.jsonl" >"$work/other-outcome.jsonl"
run 1 "DOES NOT HOLD: recorded grade ОТЛИЧНО, 0 errors" --check "$work/other-outcome.jsonl"
sed 's/"Edit4":"11"/"Edit4":"00"/' "$work/other.jsonl" >"$work/other-answer.jsonl"
run 1 "DOES NOT HOLD" --check "$work/other-answer.jsonl"
sed 's/"seen":"a3c5229c"/"seen":"0badf00d"/' "$record" >"$work/seen.jsonl"
run 1 "DOES NOT HOLD" --check "$work/seen.jsonl"
run 2 "usage: inputlab \[--results DIR\] \[--student NAME\] \[--practice\] | --check \[--csv FILE\] FILE|DIR..." --bogus
mkdir "$work/class"
cp "$record" "$work/class/inputlab-a.jsonl"
cat "$record" "$work/outcome.jsonl" >"$work/class/inputlab-b.jsonl"
cp "$commandlab_record" "$work/class/commandlab-c.jsonl"
run 1 "4 records, 3 hold" --check "$work/class" --csv "$work/class.csv"
# The rows as a spreadsheet reads them, after the byte order mark and the header row.
# The last attempt read is the edited one: its outcome is not taken for one.
expected=$(printf '%s\r\n' \
    "\"$me\",\"Иванов И.\",\"commandlab\",1,\"итог, 2 ошибки\",\"итог, 2 ошибки\",2,\"0:00:00\",0,да,нет,экзамен" \
    "\"$me\",\"Сидоров Пётр, ЦСК-41\",\"inputlab\",3,\"оценка ОТЛИЧНО, 1 ошибка в 22 ответах\",\"не сходится\",2,\"0:05:33\",0,нет,нет,экзамен")
rows=$(tail -n +2 "$work/class.csv")
[ "$(tail -c 2 "$work/class.csv" | od -An -tx1 | tr -d ' ')" = 0d0a ] || {
    echo "class table: no line break after the last row"
    fail=1
}
if [ "$(head -c 3 "$work/class.csv" | od -An -tx1 | tr -d ' ')" != efbbbf ] ||
    [ "$rows" != "$(printf '%s' "$expected")" ]; then
    echo "class table: $(cat "$work/class.csv")"
    fail=1
fi
exit $fail
