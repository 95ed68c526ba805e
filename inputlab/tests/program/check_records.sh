#!/bin/sh
# The check of records as an instructor runs it, with no display: a record of a real attempt
# holds (status 0); the same record with an edited outcome or an edited answer does not
# (status 1, and the edited answer is found at its action); an unknown option gives the usage
# line and status 2. A record of another version whose screens differ holds by its input. A
# folder of records of both trainers gives the class table as CSV, one row
# per student and trainer.
set -u
program=$1
record=$2
commandlab_record=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
run() { # expected status, expected text, arguments...
    want=$1 text=$2
    shift 2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>&1)
    status=$?
    if [ "$status" -ne "$want" ] || ! printf '%s' "$out" | grep -q -- "$text"; then
        echo "$*: status $status (want $want), output: $out"
        fail=1
    fi
}
run 0 "1 records, 1 hold" --check "$record"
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
run 2 "usage: inputlab \[--results DIR\] \[--student NAME\] | --check \[--csv FILE\] FILE|DIR..." --bogus
mkdir "$work/class"
cp "$record" "$work/class/inputlab-a.jsonl"
cat "$record" "$work/outcome.jsonl" >"$work/class/inputlab-b.jsonl"
cp "$commandlab_record" "$work/class/commandlab-c.jsonl"
run 1 "4 records, 3 hold" --check "$work/class" --csv "$work/class.csv"
# The rows as a spreadsheet reads them, after the byte order mark and the header row.
expected=$(printf '%s\r\n' \
    '"Иванов И.","commandlab",1,"verdict, 2 errors","verdict, 2 errors",2,"0:00:00",0,yes' \
    '"Сидоров Пётр, ЦСК-41","inputlab",3,"grade ОТЛИЧНО, 1 error in 22 answers","grade ОТЛИЧНО, 0 errors in 22 answers",2,"0:05:33",0,no')
rows=$(tail -n +2 "$work/class.csv")
if [ "$(head -c 3 "$work/class.csv" | od -An -tx1 | tr -d ' ')" != efbbbf ] ||
    [ "$rows" != "$(printf '%s' "$expected")" ]; then
    echo "class table: $(cat "$work/class.csv")"
    fail=1
fi
exit $fail
